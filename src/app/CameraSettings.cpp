#include "app/CameraSettings.h"

#include "framework/Settings.h"
#include "game/Camera.h"

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

namespace {

std::string describe(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The key's value narrowed to float when it is finite there and `usable` accepts it; otherwise the
// report and the default.
float readReal(const INIReader& reader, const std::string& path, const char* key, double defaultValue,
               const std::function<bool(float)>& usable, std::ostream& log) {
    const double value = reader.GetReal("camera", key, defaultValue);
    // Checked before narrowing: a double beyond the float range has no float value.
    if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()) {
        const float narrowed = static_cast<float>(value);
        if (usable(narrowed))
            return narrowed;
    }
    reportUnusableSetting(log, path, reader, "camera", key, describe(defaultValue));
    return static_cast<float>(defaultValue);
}

// The projection the game will build from these values, as (x and y scale finite, depth terms finite).
std::pair<bool, bool> projectionFinite(const CameraSettings& s, float aspect) {
    const glm::mat4 p = Camera(s.fov, aspect, s.nearPlane, s.farPlane).getProjectionMatrix();
    const bool scale = std::isfinite(p[0][0]) && std::isfinite(p[1][1]);
    const bool depth = std::isfinite(p[2][2]) && std::isfinite(p[3][2]);
    return {scale, depth};
}

} // namespace

CameraSettings CameraSettings::read(const INIReader& reader, const std::string& path, float aspect,
                                    std::ostream& log) {
    const auto any = [](float) { return true; };
    const auto positive = [](float value) { return value > 0.0f; };
    CameraSettings settings;
    settings.fov = readReal(
        reader, path, "fov", defaultFov, [](float fov) { return fov > 0.0f && fov < 180.0f; }, log);
    settings.nearPlane = readReal(reader, path, "near", defaultNear, positive, log);
    settings.farPlane = readReal(reader, path, "far", defaultFar, positive, log);
    // Values fine on their own can still overflow the projection: a field of view of 1e-37 degrees
    // scales x and y to infinity, clip planes around 1e20 m overflow the depth terms.
    if (!projectionFinite(settings, aspect).first) {
        reportUnusableSetting(log, path, reader, "camera", "fov", describe(defaultFov));
        settings.fov = static_cast<float>(defaultFov);
    }
    const auto depthUsable = [&] {
        return settings.farPlane > settings.nearPlane && projectionFinite(settings, aspect).second;
    };
    if (!depthUsable() && reader.HasValue("camera", "far")) {
        reportUnusableSetting(log, path, reader, "camera", "far", describe(defaultFar));
        settings.farPlane = static_cast<float>(defaultFar);
    }
    // Still no depth range: the near plane lies at or beyond the default far plane.
    if (!depthUsable()) {
        reportUnusableSetting(log, path, reader, "camera", "near", describe(defaultNear));
        settings.nearPlane = static_cast<float>(defaultNear);
    }
    settings.yaw = readReal(reader, path, "yaw", defaultYaw, any, log);
    settings.pitch = readReal(reader, path, "pitch", defaultPitch, any, log);
    return settings;
}
