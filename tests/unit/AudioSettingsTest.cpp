// The audio settings file: what the player wrote, what the game uses and what it says about a value it
// cannot use.

#include "app/AudioSettings.h"
#include "framework/Settings.h"

#include <gtest/gtest.h>

#include <sstream>

// Each case parses the text, reads it and checks both values and everything printed. An absent
// file, section or key gives the defaults 0.8 and true with no output, and each unusable value
// prints exactly one line.
TEST(AudioSettings, ValuesAreReadAndBadOnesFallBackWithOneLine) {
    const std::string file = "assets/settings/audio.ini";
    // For example, ("volume = 1.5", "0.8") gives "ERROR: Unusable value in
    // 'assets/settings/audio.ini': volume = 1.5. Using the default 0.8 instead.\n". The empty
    // value expects "volume = " with its trailing space.
    const auto unusable = [&](const std::string& entry, const std::string& defaultText) {
        return "ERROR: Unusable value in '" + file + "': " + entry + ". Using the default " + defaultText +
               " instead.\n";
    };
    struct Case {
        std::string text;
        float volume;
        bool enabled;
        std::string console;
    };
    const std::vector<Case> cases = {
        {"", 0.8f, true, ""},
        {"[audio]\n", 0.8f, true, ""},
        {"[audio]\nvolume = 0.25\nenabled = false\n", 0.25f, false, ""},
        {"[audio]\nvolume = 0\nenabled = OFF\n", 0.0f, false, ""},
        {"[audio]\nvolume = 1\nenabled = yes\n", 1.0f, true, ""},
        {"[audio]\nvolume = 1.5\n", 0.8f, true, unusable("volume = 1.5", "0.8")},
        {"[audio]\nvolume = -0.1\n", 0.8f, true, unusable("volume = -0.1", "0.8")},
        {"[audio]\nvolume = loud\n", 0.8f, true, unusable("volume = loud", "0.8")},
        {"[audio]\nvolume = 0.5x\n", 0.8f, true, unusable("volume = 0.5x", "0.8")},
        {"[audio]\nvolume = nan\n", 0.8f, true, unusable("volume = nan", "0.8")},
        {"[audio]\nvolume = 1e999\n", 0.8f, true, unusable("volume = 1e999", "0.8")},
        {"[audio]\nvolume =\n", 0.8f, true, unusable("volume = ", "0.8")},
        {"[audio]\nenabled = maybe\n", 0.8f, true, unusable("enabled = maybe", "true")},
        // Repeated keys: the first value counts, as for every other look-up.
        {"[audio]\nvolume = 0.3\nvolume = 2\n", 0.3f, true, ""},
        {"[audio]\nvolume = 0.6 ; quieter\n", 0.6f, true, ""},
    };
    // A fresh stream for each case means the compared output comes only from that one read. The
    // case text is streamed after each check so a failure names its input.
    for (const Case& c : cases) {
        std::ostringstream console;
        const AudioSettings settings = AudioSettings::read(parseSettingsText(c.text), file, console);
        EXPECT_FLOAT_EQ(settings.volume, c.volume) << c.text;
        EXPECT_EQ(settings.enabled, c.enabled) << c.text;
        EXPECT_EQ(console.str(), c.console) << c.text;
    }
}
