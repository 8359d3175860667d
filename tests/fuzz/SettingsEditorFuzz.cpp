// Settings text as a player may have left it, edited the way saving the options edits it. Whatever
// the text, the edit never crashes, each changed key reads back its new value, every other key reads
// as before, and the edited text takes a second edit the same way.

#include "framework/Settings.h"
#include "framework/SettingsEditor.h"

#include "../support/SettingsKeys.h"

#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

void checkRoundTrip(const std::string& before, const std::vector<SettingsChange>& changes) {
    const std::string after = applySettingsChanges(before, changes);
    const INIReader oldReader = parseSettingsText(before);
    const INIReader newReader = parseSettingsText(after);
    std::set<SettingsKey> changed;
    for (const SettingsChange& change : changes) {
        changed.insert({change.section, change.key});
        const std::string value = newReader.Get(change.section, change.key, "(missing)");
        if (value.substr(0, value.find('\n')) != change.value)
            std::abort();
    }
    std::set<SettingsKey> all = settingsKeysIn(before);
    const std::set<SettingsKey> now = settingsKeysIn(after);
    all.insert(now.begin(), now.end());
    for (const SettingsKey& key : all)
        if (!changed.count(key) && newReader.Get(key.first, key.second, "(missing)") !=
                                       oldReader.Get(key.first, key.second, "(missing)"))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader stops a line at a NUL byte and a settings file holds none: such text is not asked.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos)
        return 0;
    const std::vector<SettingsChange> changes = {{"audio", "volume", "0.3"},
                                                 {"controls", "jump", "J"},
                                                 {"controls", "forward", "UP"},
                                                 {"hud", "captions", "true"},
                                                 {"window", "fullscreen_width", "1024"},
                                                 {"window", "fullscreen_height", "768"}};
    checkRoundTrip(text, changes);
    checkRoundTrip(applySettingsChanges(text, changes),
                   {{"audio", "volume", "1"}, {"controls", "jump", "SPACE"}});
    return 0;
}
