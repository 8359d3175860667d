#include "app/CameraSettings.h"

#include "framework/Settings.h"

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

} // namespace

CameraSettings CameraSettings::read(const INIReader& reader, const std::string& path, std::ostream& log) {
    const auto any = [](float) { return true; };
    const auto positive = [](float value) { return value > 0.0f; };
    CameraSettings settings;
    settings.fov = readReal(
        reader, path, "fov", defaultFov, [](float fov) { return fov > 0.0f && fov < 180.0f; }, log);
    settings.nearPlane = readReal(reader, path, "near", defaultNear, positive, log);
    settings.farPlane = readReal(reader, path, "far", defaultFar, positive, log);
    if (!(settings.farPlane > settings.nearPlane) && reader.HasValue("camera", "far")) {
        reportUnusableSetting(log, path, reader, "camera", "far", describe(defaultFar));
        settings.farPlane = static_cast<float>(defaultFar);
    }
    // Still no depth range: the near plane lies at or beyond the default far plane.
    if (!(settings.farPlane > settings.nearPlane)) {
        reportUnusableSetting(log, path, reader, "camera", "near", describe(defaultNear));
        settings.nearPlane = static_cast<float>(defaultNear);
    }
    settings.yaw = readReal(reader, path, "yaw", defaultYaw, any, log);
    settings.pitch = readReal(reader, path, "pitch", defaultPitch, any, log);
    return settings;
}
