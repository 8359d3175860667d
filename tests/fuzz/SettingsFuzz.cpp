// Settings text as the game reads its files: parsed in the settings dialect, then every look-up
// start-up makes, including the checks on window, camera, renderer, controls and audio values.
// Whatever the text, the window, camera and controls values keep their guarantees, the camera's
// matrices are finite, and every report on the controls is one line of its own (a key written many
// times included).

#include "app/AudioSettings.h"
#include "app/CameraSettings.h"
#include "app/ControlsSettings.h"
#include "app/RendererSettings.h"
#include "app/WindowSettings.h"
#include "framework/Settings.h"
#include "game/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r]))
                return false;
    return true;
}

// Every line of the controls' log is a report of its own: it starts as one.
bool reportsOnly(const std::string& log) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("ERROR: ", 0) != 0)
            return false;
    return log.empty() || log.back() == '\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const INIReader reader = parseSettingsText(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream log;
    const WindowSettings window = WindowSettings::read(reader, "assets/settings/window.ini", log);
    const float aspect = static_cast<float>(window.width) / static_cast<float>(window.height);
    const CameraSettings camera =
        CameraSettings::read(reader, "assets/settings/camera_front.ini", aspect, log);
    reader.Get("window", "title", "QOR 2023");
    RendererSettings::read(reader, "assets/settings/renderer_standard.ini", log);
    AudioSettings::read(reader, "assets/settings/audio.ini", log);

    // The controls: three values, and per action at most a repeat, a refusal and a clash.
    std::ostringstream controlsLog;
    const ControlsSettings controls =
        ControlsSettings::read(reader, "assets/settings/controls.ini", controlsLog);
    const std::string controlsReports = controlsLog.str();
    if (!reportsOnly(controlsReports) || std::count(controlsReports.begin(), controlsReports.end(), '\n') >
                                             3 + 3 * ControlsSettings::ActionCount)
        std::abort();
    if (!(controls.mouseSensitivity > 0.0f && controls.mouseSensitivity <= 10.0f &&
          controls.gamepadLookSpeed > 0.0f && controls.gamepadLookSpeed <= 1000.0f))
        std::abort();
    for (int a = 0; a < ControlsSettings::ActionCount; ++a) {
        const auto& reserved = ControlsSettings::reservedKeys;
        if (std::find(reserved.begin(), reserved.end(), controls.keys[a]) != reserved.end() ||
            std::count(controls.keys.begin(), controls.keys.end(), controls.keys[a]) != 1)
            std::abort();
    }

    if (window.width < 1 || window.width > 16384 || window.height < 1 || window.height > 16384 ||
        window.refreshRate < 1 || window.refreshRate > 1000)
        std::abort();
    if (!(camera.fov > 0.0f && camera.fov < 180.0f && camera.nearPlane > 0.0f &&
          camera.farPlane > camera.nearPlane && std::isfinite(camera.farPlane) && std::isfinite(camera.yaw) &&
          std::isfinite(camera.pitch)))
        std::abort();
    Camera view(camera.fov, aspect, camera.nearPlane, camera.farPlane);
    view.setYaw(camera.yaw);
    view.setPitch(camera.pitch);
    if (!finite(view.getProjectionMatrix()))
        std::abort();
    return 0;
}
