#include "app/WindowSettings.h"

#include "framework/Settings.h"

namespace {

// Every OpenGL 4.3 implementation draws viewports and framebuffers up to 16384 pixels on a side; a
// larger window could not be drawn whole, and a headless run would ask gigabytes for its screenshot.
constexpr long kMaxSize = 16384;

int readSize(const INIReader& reader, const std::string& path, const char* key, int defaultValue,
             std::ostream& log) {
    const long value = reader.GetInteger("window", key, defaultValue);
    if (value >= 1 && value <= kMaxSize)
        return static_cast<int>(value);
    reportUnusableSetting(log, path, reader, "window", key, std::to_string(defaultValue));
    return defaultValue;
}

} // namespace

WindowSettings WindowSettings::read(const INIReader& reader, const std::string& path, std::ostream& log) {
    WindowSettings settings;
    settings.width = readSize(reader, path, "width", defaultWidth, log);
    settings.height = readSize(reader, path, "height", defaultHeight, log);
    return settings;
}
