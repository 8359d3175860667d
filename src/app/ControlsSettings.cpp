#include "app/ControlsSettings.h"

#include "app/KeyNames.h"
#include "framework/Settings.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "controls";

void refuse(std::ostream& log, const std::string& path, const std::string& name, const std::string& value,
            const std::string& why, int defaultKey) {
    log << "ERROR: Unusable value in '" << path << "': " << name << " = " << value << " (" << why
        << "). Using the default " << keyName(defaultKey) << " instead." << std::endl;
}

} // namespace

const char* ControlsSettings::reservedUse(int key) {
    static constexpr std::array<const char*, reservedKeys.size()> uses{
        "quit", "wireframe", "normals", "full screen", "pause", "play again"};
    const auto found = std::find(reservedKeys.begin(), reservedKeys.end(), key);
    return found == reservedKeys.end() ? nullptr
                                       : uses[static_cast<std::size_t>(found - reservedKeys.begin())];
}

ControlsSettings ControlsSettings::read(const INIReader& reader, const std::string& path, std::ostream& log) {
    ControlsSettings settings;
    settings.mouseSensitivity = static_cast<float>(readRealSetting(
        reader, path, kSection, "mouse_sensitivity", defaultMouseSensitivity,
        [](double v) { return v > 0.0 && v <= 10.0; }, log));
    settings.invertY = readBooleanSetting(reader, path, kSection, "invert_y", false, log);
    settings.gamepadLookSpeed = static_cast<float>(readRealSetting(
        reader, path, kSection, "gamepad_look_speed", defaultGamepadLookSpeed,
        [](double v) { return v > 0.0 && v <= 1000.0; }, log));

    // Each action's key as written, or its default; a name that is no key or a key the game uses is
    // refused at once. Like every setting, an action written more than once (the reader joins the
    // values with line feeds) counts with its first value.
    std::array<bool, ActionCount> written{};
    std::array<std::string, ActionCount> values;
    for (int action = 0; action < ActionCount; ++action) {
        const char* name = actionNames[action];
        if (!reader.HasValue(kSection, name))
            continue;
        const std::string joined = reader.Get(kSection, name, "");
        const std::string& value = values[action] = joined.substr(0, joined.find('\n'));
        if (value.size() != joined.size())
            log << "ERROR: More than one value for " << name << " in '" << path << "'. Using the first, "
                << value << "; the later ones are ignored." << std::endl;
        const auto key = keyFromName(value);
        if (!key)
            refuse(log, path, name, value, "not a key's name", defaultKeys[action]);
        else if (reservedUse(*key))
            refuse(log, path, name, value, "the game uses " + keyName(*key), defaultKeys[action]);
        else {
            settings.keys[action] = *key;
            written[action] = true;
        }
    }

    // A key bound twice: the written binding gives way to a default one, the later of two written ones
    // to the earlier. Defaults are all different, so every round leaves one fewer written binding.
    for (bool clash = true; clash;) {
        clash = false;
        for (int later = 0; later < ActionCount && !clash; ++later) {
            for (int earlier = 0; earlier < ActionCount && !clash; ++earlier) {
                if (earlier == later || settings.keys[earlier] != settings.keys[later])
                    continue;
                const int givesWay =
                    !written[later] ? earlier : (!written[earlier] ? later : std::max(earlier, later));
                const int keeps = givesWay == earlier ? later : earlier;
                refuse(log, path, actionNames[givesWay], values[givesWay],
                       std::string("already bound to ") + actionNames[keeps], defaultKeys[givesWay]);
                settings.keys[givesWay] = defaultKeys[givesWay];
                written[givesWay] = false;
                clash = true;
            }
        }
    }
    return settings;
}
