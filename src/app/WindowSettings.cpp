#include "app/WindowSettings.h"

#include "framework/Settings.h"

namespace {

// Every OpenGL 4.3 implementation draws viewports and framebuffers up to 16384 pixels on a side; a
// larger window could not be drawn whole, and a headless run would ask gigabytes for its screenshot.
constexpr long kMaxSize = 16384;
// The window library picks the full-screen mode closest to the wish; displays stop well below this.
constexpr long kMaxRefreshRate = 1000;

int readWindowValue(const INIReader& reader, const std::string& path, const char* key, int defaultValue,
                    long maximum, std::ostream& log) {
    return static_cast<int>(readIntegerSetting(reader, path, "window", key, defaultValue, 1, maximum, log));
}

} // namespace

WindowSettings WindowSettings::read(const INIReader& reader, const std::string& path, std::ostream& log) {
    WindowSettings settings;
    settings.width = readWindowValue(reader, path, "width", defaultWidth, kMaxSize, log);
    settings.height = readWindowValue(reader, path, "height", defaultHeight, kMaxSize, log);
    settings.refreshRate =
        readWindowValue(reader, path, "refresh_rate", defaultRefreshRate, kMaxRefreshRate, log);
    settings.fullscreen = readBooleanSetting(reader, path, "window", "fullscreen", false, log);
    // 0 x 0 is the monitor's current mode; a size needs both halves.
    settings.fullscreenWidth =
        static_cast<int>(readIntegerSetting(reader, path, "window", "fullscreen_width", 0, 0, kMaxSize, log));
    settings.fullscreenHeight = static_cast<int>(
        readIntegerSetting(reader, path, "window", "fullscreen_height", 0, 0, kMaxSize, log));
    if ((settings.fullscreenWidth == 0) != (settings.fullscreenHeight == 0)) {
        reportUnusableSetting(log, path, reader, "window",
                              settings.fullscreenWidth != 0 ? "fullscreen_width" : "fullscreen_height",
                              "0 (without both sizes)");
        settings.fullscreenWidth = 0;
        settings.fullscreenHeight = 0;
    }
    return settings;
}
