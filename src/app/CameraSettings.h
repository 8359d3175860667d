#pragma once

#include <INIReader.h>

#include <ostream>
#include <string>

// The start-up camera from the camera settings file: field of view, clip planes, view direction.
//
// Guarantees: every value is a finite float; 0 < fov < 180 degrees; 0 < nearPlane < farPlane; the
// projection built from them with the given aspect is finite. A value that breaks this would give a
// frame of nothing but the clear colour (or NaN matrices); it is reported on one line naming the file, the
// key and the value, and that key's default is used. When the far plane does not lie beyond the near plane, a
// `far` the file gives falls back first; should the far plane then still not lie beyond it, `near` falls back
// as well. Missing keys and text that is not a number give the defaults silently, like every other settings
// look-up.
struct CameraSettings {
    static constexpr double defaultFov = 60.0;
    static constexpr double defaultNear = 0.1;
    static constexpr double defaultFar = 100.0;
    static constexpr double defaultYaw = 0.0;
    static constexpr double defaultPitch = 0.0;

    float fov = static_cast<float>(defaultFov);        // vertical, degrees
    float nearPlane = static_cast<float>(defaultNear); // metres
    float farPlane = static_cast<float>(defaultFar);   // metres
    float yaw = static_cast<float>(defaultYaw);        // degrees, 0 looks along +x
    float pitch = static_cast<float>(defaultPitch);    // degrees, positive looks up

    // `path` is the settings path the reader was loaded from (named in the report); `aspect` is the
    // window's width / height; reports go to `log`.
    static CameraSettings read(const INIReader& reader, const std::string& path, float aspect,
                               std::ostream& log);
};
