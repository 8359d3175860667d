// Editing a player's settings text: the changed keys read back with their new values, every other key
// reads as before, and what the player wrote around them stays byte for byte.

#include "framework/SettingsEditor.h"
#include "framework/Settings.h"

#include "../support/FileContents.h"
#include "../support/SettingsKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

// Gives the whole string when it has no '\n' (substr to npos); the reader joins repeated keys and
// continuation lines with line feeds, so the first line is what the edited entry holds.
std::string firstLine(const std::string& value) {
    return value.substr(0, value.find('\n'));
}

// The round trip: each changed key reads its new value (the first line: later repeats stay as they
// were), every other key reads exactly as before.
void expectRoundTrip(const std::string& before, const std::vector<SettingsChange>& changes) {
    // Both texts are parsed by the same reader the game uses, so the check is on meaning, not on
    // bytes.
    const std::string after = applySettingsChanges(before, changes);
    const INIReader oldReader = parseSettingsText(before);
    const INIReader newReader = parseSettingsText(after);
    std::set<SettingsKey> changed;
    for (const SettingsChange& change : changes) {
        // The reader folds section and key names to lower case, so a change to "KEY" is the key
        // "key" and is skipped below under that spelling.
        changed.insert({lowerCase(change.section), lowerCase(change.key)});
        // The editor writes no line break into a file, so a value such as "2\nevil = 1" is
        // expected to read back as "2".
        const std::string expected = change.value.substr(0, change.value.find_first_of("\r\n"));
        EXPECT_EQ(firstLine(newReader.Get(change.section, change.key, "(missing)")), expected)
            << "[" << change.section << "] " << change.key << " in:\n"
            << after;
    }
    // The union of keys from before and after: a key that disappeared and one that appeared with
    // no change behind it both read differently from "(missing)" on one side and fail.
    std::set<SettingsKey> all = settingsKeysIn(before);
    const std::set<SettingsKey> now = settingsKeysIn(after);
    all.insert(now.begin(), now.end());
    for (const SettingsKey& key : all) {
        if (changed.count(key))
            continue;
        EXPECT_EQ(newReader.Get(key.first, key.second, "(missing)"),
                  oldReader.Get(key.first, key.second, "(missing)"))
            << "[" << key.first << "] " << key.second << " in:\n"
            << after;
    }
}

} // namespace

TEST(SettingsEditor, EditsInPlaceKeepingEverythingAround) {
    struct Case {
        const char* what;
        std::string before;
        std::vector<SettingsChange> changes;
        std::string after;
    };
    // Each case gives the exact text expected, so placement, spacing, comments and line ends are
    // checked byte for byte before the reader-level round trip.
    const std::vector<Case> cases = {
        {"empty text", "", {{"audio", "volume", "0.3"}}, "[audio]\nvolume = 0.3\n"},
        {"no final line feed", "[a]\nx = 1", {{"a", "k", "2"}}, "[a]\nx = 1\nk = 2\n"},
        {"the player's spelling, spacing and inline comment",
         "[A]\n  Key:\t old  ; loud\n",
         {{"a", "KEY", "new"}},
         "[A]\n  Key:\t new  ; loud\n"},
        {"no spaces", "[a]\nk=1\n", {{"a", "k", "22"}}, "[a]\nk=22\n"},
        {"the first of repeated keys, the one the reader uses",
         "[a]\nk = 1\nk = 2\n",
         {{"a", "k", "9"}},
         "[a]\nk = 9\nk = 2\n"},
        {"continuation lines go with the old value",
         "[a]\nk = 1\n; why\n  more ; c\nbad line\n\tmore\nj = 2\n",
         {{"a", "k", "9"}},
         "[a]\nk = 9\n; why\nbad line\nj = 2\n"},
        {"the same name in another section is another key",
         "[b]\nk = 1\n[a]\nx = 0\n",
         {{"a", "k", "9"}},
         "[b]\nk = 1\n[a]\nx = 0\nk = 9\n"},
        {"a header with spaces names another section",
         "[ a ]\nk = 1\n",
         {{"a", "k", "9"}},
         "[ a ]\nk = 1\n[a]\nk = 9\n"},
        {"a missing key goes after the section's last entry, before the next section's comments",
         "[a]\nx = 1\n  cont\n\n; about b\n[b]\ny = 2\n",
         {{"a", "k", "9"}},
         "[a]\nx = 1\n  cont\nk = 9\n\n; about b\n[b]\ny = 2\n"},
        {"an empty section: after its indented error line, which would continue the new key",
         "[a]\n  junk\n[b]\n",
         {{"a", "k", "9"}},
         "[a]\n  junk\nk = 9\n[b]\n"},
        {"an indented header after the section would continue an entry added before it",
         "[a]\n [b]\nk = 1\n",
         {{"a", "k", "9"}},
         "[a]\n [b]\nk = 1\n[a]\nk = 9\n"},
        {"a nameless entry continues nothing: the indented header after it opens a section",
         "[a]\n= x\n [b]\nk = 1\n",
         {{"a", "k", "9"}},
         "[a]\n= x\n [b]\nk = 1\n[a]\nk = 9\n"},
        {"a key in a later run of the section",
         "[a]\nx = 1\n[b]\n[a]\nk = 1\n",
         {{"a", "k", "9"}},
         "[a]\nx = 1\n[b]\n[a]\nk = 9\n"},
        {"a value that starts with ';' is all value", "[a]\nk = ;x\n", {{"a", "k", "9"}}, "[a]\nk = 9\n"},
        {"an empty value drops the inline comment that would become it",
         "[a]\nk = 1 ; c\n",
         {{"a", "k", ""}},
         "[a]\nk = \n"},
        {"a line feed in a value can add no line",
         "[a]\nk = 1\n",
         {{"a", "k", "2\nevil = 1"}},
         "[a]\nk = 2\n"},
        {"CRLF and a byte-order mark",
         "\xEF\xBB\xBF[a]\r\nk = 1 ; c\r\n; end\r\n",
         {{"a", "k", "2"}, {"a", "new", "3"}, {"b", "x", "4"}},
         "\xEF\xBB\xBF[a]\r\nk = 2 ; c\r\nnew = 3\r\n; end\r\n[b]\r\nx = 4\r\n"},
        {"a key on the byte-order mark's line",
         "\xEF\xBB\xBFk = 1\n",
         {{"", "k", "2"}},
         "\xEF\xBB\xBFk = 2\n"},
        {"changes in turn: a section added once",
         "",
         {{"a", "x", "1"}, {"a", "y", "2"}},
         "[a]\nx = 1\ny = 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The byte-exact result comes first; expectRoundTrip then checks that the reader agrees
        // with it.
        EXPECT_EQ(applySettingsChanges(c.before, c.changes), c.after);
        expectRoundTrip(c.before, c.changes);
    }
}

// Lines the reader cuts at 199 characters read the same after an edit.
TEST(SettingsEditor, LongLinesReadTheSameAfterAnEdit) {
    // Over 199 characters, so the reader splits this comment and parses its rest as a line of its
    // own, which the edit must leave reading the same.
    const std::string longComment = "; " + std::string(300, 'c') + "\n";
    const std::string longValue = "[a]\nk = " + std::string(250, 'v') + "\nj = 1\n";
    const std::string wideSpacing = "[a]\nk" + std::string(190, ' ') + "= 1\nj = 2\n";
    // The first 199 characters are all spaces, so "k = 1" reaches the reader only in the cut-off
    // rest of the line.
    const std::string cutEntry = "[a]\n" + std::string(199, ' ') + "  k = 1\nj = 2\n";
    // "z = 5" lies in the cut-off rest of this line; adding z must not change what the reader
    // makes of that piece.
    const std::string cutIndented = "[a]\nk = 1 " + std::string(195, 'x') + "    z = 5\n";
    for (const std::string& text :
         {longComment + "[a]\nk = 1\n", longValue, wideSpacing, cutEntry, cutIndented}) {
        SCOPED_TRACE(text);
        // k exists in most of these texts and z in none of them as written, so each run both
        // replaces a value and adds a key.
        expectRoundTrip(text, {{"a", "k", "123456789"}, {"a", "z", "6"}});
    }
}

TEST(SettingsEditor, ShippedFilesTakeEveryKeyBack) {
    // VEXA_SOURCE_DIR is joined to the literal at compile time; every file in the shipped settings
    // folder is edited.
    for (const auto& entry : std::filesystem::directory_iterator(VEXA_SOURCE_DIR "/assets/settings")) {
        SCOPED_TRACE(entry.path().string());
        const std::string text = readTextFile(entry.path());
        std::vector<SettingsChange> changes;
        for (const SettingsKey& key : settingsKeysIn(text))
            changes.push_back({key.first, key.second, "changed " + key.second});
        // Stops a file that yields no keys from passing without checking anything.
        ASSERT_FALSE(changes.empty());
        expectRoundTrip(text, changes);
        // Only the values differ: as many lines, the comments all there.
        const std::string after = applySettingsChanges(text, changes);
        // Equal line-feed counts mean that no line was added or removed, including continuation
        // lines and inline comments the editor might drop.
        EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(std::count(after.begin(), after.end(), ';'), std::count(text.begin(), text.end(), ';'));
    }
}
