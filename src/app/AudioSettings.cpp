/*
 * Reads the volume and enabled keys of the [audio] section into a struct that starts at its
 * defaults. Each key is used only when present, and only the text before the first line feed
 * counts. A value that fails its check is reported, and the field keeps its default.
 */
#include "app/AudioSettings.h"

#include "framework/Settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

const char* const kSection = "audio";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

AudioSettings AudioSettings::read(const INIReader& reader, const std::string& path, std::ostream& log) {
    AudioSettings settings;
    if (reader.HasValue(kSection, "volume")) {
        // The first of repeated values, as every look-up takes it.
        const std::string text = reader.Get(kSection, "volume", "");
        const std::string first = text.substr(0, text.find('\n'));
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(first.c_str(), &end);
        // The number must use up the whole text with no range error. "0.5x" leaves end on 'x' and
        // is refused. "nan" and "inf" parse, but then fail the range test below.
        const bool number = !first.empty() && end != first.c_str() && *end == '\0' && errno == 0;
        if (number && value >= 0.0 && value <= 1.0)
            settings.volume = static_cast<float>(value);
        else
            reportUnusableSetting(log, path, reader, kSection, "volume", "0.8");
    }
    if (reader.HasValue(kSection, "enabled")) {
        const std::string text = reader.Get(kSection, "enabled", "");
        // Lower-cased first, so "Yes", "ON" or "False" are accepted as well.
        const std::string value = lowerCase(text.substr(0, text.find('\n')));
        if (value == "true" || value == "yes" || value == "on" || value == "1")
            settings.enabled = true;
        else if (value == "false" || value == "no" || value == "off" || value == "0")
            settings.enabled = false;
        else
            reportUnusableSetting(log, path, reader, kSection, "enabled", "true");
    }
    return settings;
}
