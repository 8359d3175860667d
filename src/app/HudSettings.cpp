/*
 * Reads the [hud] section into a HudSettings through the shared readers, which report to `log` and
 * fall back to the given default. The switches pass the struct's own initial values as defaults.
 * text_scale's default 1.0 is written here separately.
 */
#include "app/HudSettings.h"

#include "framework/Settings.h"

namespace {

constexpr const char* kSection = "hud";

} // namespace

HudSettings HudSettings::read(const INIReader& reader, const std::string& path, std::ostream& log) {
    HudSettings settings;
    // Both ends are accepted, so 0.5 and 3 are valid. The value is read as a double and narrowed
    // to float.
    settings.textScale = static_cast<float>(readRealSetting(
        reader, path, kSection, "text_scale", 1.0,
        [](double v) { return v >= kMinTextScale && v <= kMaxTextScale; }, log));
    settings.clock = readBooleanSetting(reader, path, kSection, "clock", settings.clock, log);
    settings.hints = readBooleanSetting(reader, path, kSection, "hints", settings.hints, log);
    settings.captions = readBooleanSetting(reader, path, kSection, "captions", settings.captions, log);
    settings.showFps = readBooleanSetting(reader, path, kSection, "show_fps", settings.showFps, log);
    settings.ghost = readBooleanSetting(reader, path, kSection, "ghost", settings.ghost, log);
    return settings;
}
