// Settings text as the game reads its three files: parsed in the settings dialect, then every look-up
// start-up makes, including the checks on window, camera and renderer values. Whatever the text, the
// window and camera values keep their guarantees and the camera's matrices are finite.

#include "app/CameraSettings.h"
#include "app/RendererSettings.h"
#include "app/WindowSettings.h"
#include "framework/Settings.h"
#include "game/Camera.h"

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
