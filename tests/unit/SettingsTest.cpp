// The settings files rely on a precise INI dialect. These tests pin down that our settings layer over
// the distribution's inih speaks it, and that the loader finds files by the upward asset search.

#include "framework/Settings.h"
#include "app/WindowSettings.h"
#include "framework/AssetSearch.h"

#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

#include <unistd.h>

namespace {

INIReader parseText(const std::string& text) {
    return parseSettingsText(text);
}

} // namespace

TEST(SettingsSyntax, NamesFoldCaseValuesKeepIt) {
    const INIReader r = parseText("[WINDOW]\nTitle = My  Game\nname: value\nequation = b = c\n");
    EXPECT_EQ(r.ParseError(), 0);
    EXPECT_EQ(r.Get("window", "title", "d"), "My  Game");
    EXPECT_EQ(r.Get("Window", "TITLE", "d"), "My  Game");
    EXPECT_EQ(r.Get("window", "name", "d"), "value");
    EXPECT_EQ(r.Get("window", "equation", "d"), "b = c");
    EXPECT_EQ(r.Get("window", "missing", "d"), "d");
}

TEST(SettingsSyntax, CommentsAndInlineComments) {
    const INIReader r = parseText("; comment\n# comment\n[w]\n"
                                  "spaced = 1280 ; screen width\n"
                                  "glued = 1280;x\n"
                                  "hash = a # b\n"
                                  "leading = ;x\n"
                                  "tabbed = 7\t; tab counts as white space\n");
    EXPECT_EQ(r.ParseError(), 0);
    EXPECT_EQ(r.Get("w", "spaced", ""), "1280");
    EXPECT_EQ(r.Get("w", "glued", ""), "1280;x");
    EXPECT_EQ(r.GetInteger("w", "glued", -1), 1280); // conversion stops at ';'
    EXPECT_EQ(r.Get("w", "hash", ""), "a # b");      // '#' only starts whole-line comments
    EXPECT_EQ(r.Get("w", "leading", ""), ";x");      // value's leading space is skipped before the search
    EXPECT_EQ(r.Get("w", "tabbed", ""), "7");
}

TEST(SettingsSyntax, RepeatedKeysAndContinuationsJoinWithLineFeeds) {
    const INIReader r = parseText("[w]\nwidth=800\nwidth=1024\nflag = true\nflag = true\n"
                                  "text = first\n  second = still text ; gone\n\tthird\n");
    EXPECT_EQ(r.ParseError(), 0);
    EXPECT_EQ(r.Get("w", "width", ""), "800\n1024");
    EXPECT_EQ(r.GetInteger("w", "width", -1), 800);
    EXPECT_EQ(r.GetBoolean("w", "flag", false), false); // "true\ntrue" is no boolean word
    EXPECT_EQ(r.Get("w", "text", ""), "first\nsecond = still text\nthird");
    EXPECT_EQ(r.Get("w", "second", "absent"), "absent");
}

TEST(SettingsSyntax, NewSectionOrNamelessEntryForgetsTheEntryForContinuations) {
    const INIReader r = parseText("[a]\nx = 1\n[b]\n  indented = 2\n");
    EXPECT_EQ(r.Get("a", "x", ""), "1");
    EXPECT_EQ(r.Get("b", "indented", ""), "2");
    // An entry without a name leaves nothing to continue: the indented line is an entry of its own,
    // its value read as any entry's (";y" is no inline comment right after "= ").
    const INIReader nameless = parseText("[a]\n= x\n k = ;y\n");
    EXPECT_EQ(nameless.Get("a", "k", "absent"), ";y");
}

TEST(SettingsSyntax, EmptyValuesAndConversions) {
    const INIReader r = parseText("[v]\nempty =\nhex = 0x10\noctal = 010\nseventeen = 017\nword = abc\n"
                                  "negative =  -42\nexp = 1e-1\nreal = 2.5x\n");
    EXPECT_EQ(r.Get("v", "empty", "d"), "");
    EXPECT_EQ(r.GetInteger("v", "empty", 5), 5);
    EXPECT_EQ(r.GetReal("v", "empty", 1.5), 1.5);
    EXPECT_EQ(r.GetBoolean("v", "empty", true), true);
    EXPECT_EQ(r.GetInteger("v", "hex", 0), 16);
    EXPECT_EQ(r.GetInteger("v", "octal", 0), 8);
    EXPECT_EQ(r.GetInteger("v", "seventeen", 0), 15);
    EXPECT_EQ(r.GetInteger("v", "word", 99), 99);
    EXPECT_EQ(r.GetInteger("v", "negative", 0), -42);
    EXPECT_DOUBLE_EQ(r.GetReal("v", "exp", 0.0), 0.1);
    EXPECT_DOUBLE_EQ(r.GetReal("v", "real", 0.0), 2.5);
}

TEST(SettingsSyntax, BooleanWords) {
    struct Case {
        const char* text;
        bool withDefaultFalse;
        bool withDefaultTrue;
    };
    const Case cases[] = {
        {"true", true, true},    {"YES", true, true},      {"On", true, true},        {"1", true, true},
        {"false", false, false}, {"No", false, false},     {"OFF", false, false},     {"0", false, false},
        {"y", false, true},      {"enabled", false, true}, {"\"true\"", false, true}, {"2", false, true},
    };
    for (const Case& c : cases) {
        const INIReader r = parseText(std::string("[r]\nb = ") + c.text + "\n");
        EXPECT_EQ(r.GetBoolean("r", "b", false), c.withDefaultFalse) << c.text;
        EXPECT_EQ(r.GetBoolean("r", "b", true), c.withDefaultTrue) << c.text;
    }
}

TEST(SettingsSyntax, ByteOrderMarkOnTheFirstLineOnly) {
    const INIReader r = parseText("\xEF\xBB\xBF[w]\nwidth = 640\n");
    EXPECT_EQ(r.ParseError(), 0);
    EXPECT_EQ(r.GetInteger("w", "width", 0), 640);
    const INIReader second = parseText("[w]\n\xEF\xBB\xBF"
                                       "height = 480\n");
    EXPECT_EQ(second.GetInteger("w", "height", 0), 0); // the name is "\xEF\xBB\xBFheight" there
}

TEST(SettingsSyntax, LongLinesAreCutAt199Characters) {
    // The physical line's first 199 characters form one line; the rest is parsed as a line of its own.
    const std::string value(192, 'x');
    const INIReader r = parseText("[w]\nlong = " + value + std::string(50, 'y') + "\nafter = 1\n");
    EXPECT_EQ(r.Get("w", "long", ""), value);
    EXPECT_EQ(r.ParseError(), 3); // the 50 'y's have no '=': an error line, counted as line 3
    EXPECT_EQ(r.GetInteger("w", "after", 0), 1);
}

TEST(SettingsSyntax, SectionNamesAreCutTo49Characters) {
    const std::string longName(60, 's');
    const INIReader r = parseText("[" + longName + "]\nkey = v\n");
    EXPECT_EQ(r.Get(longName.substr(0, 49), "key", "d"), "v");
    EXPECT_EQ(r.Get(longName, "key", "d"), "d");
}

TEST(SettingsSyntax, ErrorLinesAreSkippedAndTheFirstIsReported) {
    const INIReader r = parseText("[w]\nwidth = 1\nno equals here\n[broken\nheight = 2\n");
    EXPECT_EQ(r.ParseError(), 3);
    EXPECT_EQ(r.GetInteger("w", "width", 0), 1);
    EXPECT_EQ(r.GetInteger("w", "height", 0), 2);

    const INIReader onlyComments = parseText("; nothing\n# here\n\n");
    EXPECT_EQ(onlyComments.ParseError(), 0);
    EXPECT_FALSE(onlyComments.HasSection(""));
}

// Broken text as a player might save it: what a key then holds and which line the parse error names.
TEST(SettingsSyntax, HostileTextKeepsTheDialect) {
    struct Case {
        const char* what;
        std::string text;
        int parseError;
        const char* name; // looked up in section w
        std::string value;
    };
    // "k=" and 197 characters fill a 199-character piece that the normalising leaves as it is.
    const std::string filler(197, 'x');
    const Case cases[] = {
        // A header without "]" is an error line, not a new section: the indented line after it still
        // continues the entry before it, its inline comment cut.
        {"header without ]", "[w]\na = 1\n[broken\n  b ; c\n", 3, "a", "1\nb"},
        {"] after an inline comment", "[w]\na = 1\n[x ;c]\n  b ; c\n", 3, "a", "1\nb"},
        // The rest of a long line is a line of its own; the error after it is on line 4, not 5.
        {"rest of a cut line", "[w]\nk=" + filler + "y=2\nbad\n", 4, "y", "2"},
        {"cut line", "[w]\nk=" + filler + "y=2\nbad\n", 4, "k", filler},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const INIReader r = parseText(c.text);
        EXPECT_EQ(r.ParseError(), c.parseError);
        EXPECT_EQ(r.Get("w", c.name, "absent"), c.value);
    }
}

TEST(SettingsLoader, FindsAFileByTheUpwardSearch) {
    // One level above the test program's folder; the search walks there from the executable.
    const std::string relative = "vexa-settings-" + std::to_string(getpid()) + "/found.ini";
    const auto full = executableDirectory().parent_path() / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << "[window]\nwidth = 321\n";

    testing::internal::CaptureStdout();
    const INIReader reader = loadSettings(relative).reader;
    const std::string out = testing::internal::GetCapturedStdout();
    std::filesystem::remove_all(full.parent_path());

    EXPECT_EQ(out, "");
    EXPECT_EQ(reader.ParseError(), 0);
    EXPECT_EQ(reader.GetInteger("window", "width", 0), 321);
}

TEST(SettingsLoader, MissingFileSaysSoAndGivesDefaults) {
    testing::internal::CaptureStdout();
    const INIReader reader = loadSettings("assets/settings/does_not_exist.ini").reader;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Failed to load 'assets/settings/does_not_exist.ini'. Using default values instead.\n");
    EXPECT_EQ(reader.ParseError(), -1);
    EXPECT_EQ(reader.GetInteger("window", "width", 1280), 1280);
}

TEST(SettingsLoader, TheWorkingDirectoryPlaysNoPart) {
    TempDir dir;
    dir.write("cwd-only.ini", "[window]\nwidth = 5\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    testing::internal::CaptureStdout();
    const INIReader reader = loadSettings("cwd-only.ini").reader;
    const std::string out = testing::internal::GetCapturedStdout();
    std::filesystem::current_path(previous);
    EXPECT_EQ(reader.ParseError(), -1);
    EXPECT_NE(out.find("Failed to load 'cwd-only.ini'"), std::string::npos);
}

TEST(PlayerSettings, ThePlayersFileReplacesTheShippedOneFileByFile) {
    TempDir player;
    const auto window = player.write("window.ini", "[window]\n");
    const auto audio = player.write("audio.ini", "[audio]\n");
    player.write("cam.ini", "[camera]\n");
    player.write("x.vert", "");
    player.write("sub/x.ini", "");
    std::filesystem::create_directories(player.path() / "camera_front.ini");
    // A link to itself: looking it up fails with "too many levels of symbolic links", not "no such file".
    std::filesystem::create_symlink("controls.ini", player.path() / "controls.ini");
    // A link to nothing is no file, like a missing one.
    std::filesystem::create_symlink("nowhere.ini", player.path() / "audio_off.ini");
    // Below a file: no such file either.
    player.write("flat", "");
    struct Case {
        std::string relative;
        std::filesystem::path folder;
        std::string read; // the path to read
        std::string console;
    };
    const std::vector<Case> cases = {
        {"assets/settings/window.ini", player.path(), window.string(),
         "Using the player's settings file '" + window.string() + "'\n"},
        // Any settings file of the game, by its name.
        {"assets/settings/audio.ini", player.path(), audio.string(),
         "Using the player's settings file '" + audio.string() + "'\n"},
        // None there: the shipped file, silently.
        {"assets/settings/renderer_standard.ini", player.path(), "assets/settings/renderer_standard.ini", ""},
        // There but not a file that can be read: said, and the shipped one is used.
        {"assets/settings/camera_front.ini", player.path(), "assets/settings/camera_front.ini",
         "ERROR: Cannot read the player's settings file '" + (player.path() / "camera_front.ini").string() +
             "'. Using 'assets/settings/camera_front.ini' instead.\n"},
        {"assets/settings/controls.ini", player.path(), "assets/settings/controls.ini",
         "ERROR: Cannot read the player's settings file '" + (player.path() / "controls.ini").string() +
             "'. Using 'assets/settings/controls.ini' instead.\n"},
        {"assets/settings/audio_off.ini", player.path(), "assets/settings/audio_off.ini", ""},
        {"assets/settings/window.ini", player.path() / "flat", "assets/settings/window.ini", ""},
        // Only the shipped settings files have player's copies.
        {"cam.ini", player.path(), "cam.ini", ""},
        {"assets/shaders/x.vert", player.path(), "assets/shaders/x.vert", ""},
        {"assets/settings/sub/x.ini", player.path(), "assets/settings/sub/x.ini", ""},
        {"assets/settings/../settings/window.ini", player.path(), "assets/settings/../settings/window.ini",
         ""},
        {"assets/settings/", player.path(), "assets/settings/", ""},
        // No player's folder, or one that is not a full path.
        {"assets/settings/window.ini", {}, "assets/settings/window.ini", ""},
        {"assets/settings/window.ini", "relative/folder", "assets/settings/window.ini", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative + " in '" + c.folder.string() + "'");
        std::ostringstream console;
        EXPECT_EQ(playerSettingsFile(c.relative, c.folder, console), c.read);
        EXPECT_EQ(console.str(), c.console);
    }
}

TEST(PlayerSettings, LoadSettingsTakesThePlayersCopyUnlessTheFileWasNamed) {
    TempDir player;
    player.write("window.ini", "[window]\nwidth = 320\n");
    struct PlayerFolder {
        explicit PlayerFolder(const std::filesystem::path& folder) { setPlayerSettingsFolder(folder); }
        ~PlayerFolder() { setPlayerSettingsFolder({}); }
    } set(player.path());

    testing::internal::CaptureStdout();
    const LoadedSettings players = loadSettings("assets/settings/window.ini");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Using the player's settings file '" + (player.path() / "window.ini").string() + "'\n");
    EXPECT_EQ(players.reader.GetInteger("window", "width", 0), 320);
    EXPECT_EQ(players.path, (player.path() / "window.ini").string());

    // A file named on the command line is read as named, even when it is the shipped one.
    testing::internal::CaptureStdout();
    const LoadedSettings named = loadSettings("assets/settings/window.ini", PlayerCopy::Ignored);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(named.reader.GetInteger("window", "width", 0), 1280);
    EXPECT_EQ(named.path, "assets/settings/window.ini");

    // Without a copy of its own the player gets the shipped file.
    testing::internal::CaptureStdout();
    const LoadedSettings shipped = loadSettings("assets/settings/renderer_standard.ini");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(shipped.reader.ParseError(), 0);
    EXPECT_EQ(shipped.path, "assets/settings/renderer_standard.ini");
}

// Whatever file was read, reports on its values name that file: the player's copy when it was the
// player's, as the console said a line before.
TEST(PlayerSettings, ReportsNameTheFileTheValueCameFrom) {
    TempDir player;
    const auto window = player.write("window.ini", "[window]\nwidth = -5\n");
    struct PlayerFolder {
        explicit PlayerFolder(const std::filesystem::path& folder) { setPlayerSettingsFolder(folder); }
        ~PlayerFolder() { setPlayerSettingsFolder({}); }
    } set(player.path());

    for (const PlayerCopy copy : {PlayerCopy::Preferred, PlayerCopy::Ignored}) {
        testing::internal::CaptureStdout();
        const LoadedSettings loaded = loadSettings("assets/settings/window.ini", copy);
        std::ostringstream console;
        WindowSettings::read(loaded.reader, loaded.path, console);
        const std::string loading = testing::internal::GetCapturedStdout();
        if (copy == PlayerCopy::Preferred) {
            EXPECT_EQ(loading, "Using the player's settings file '" + window.string() + "'\n");
            EXPECT_EQ(console.str(), "ERROR: Unusable value in '" + window.string() +
                                         "': width = -5. Using the default 1280 instead.\n");
        } else {
            EXPECT_EQ(loading, "");
            EXPECT_EQ(console.str(), "") << "the shipped file is usable";
        }
    }
}

// A settings file larger than the limit is not read at all, however large: one line, and the
// defaults, as for a missing file. One of exactly the limit is read.
TEST(SettingsLoader, AFileLargerThanTheLimitGivesOneLineAndDefaults) {
    TempDir player;
    struct PlayerFolder {
        explicit PlayerFolder(const std::filesystem::path& folder) { setPlayerSettingsFolder(folder); }
        ~PlayerFolder() { setPlayerSettingsFolder({}); }
    } set(player.path());

    // Comment lines up to `bytes`, after a width the reader would take.
    const auto padded = [](std::size_t bytes) {
        std::string text = "[window]\nwidth = 320\n";
        while (text.size() < bytes)
            text += std::string(std::min<std::size_t>(80, bytes - text.size()) - 1, ';') + "\n";
        return text;
    };
    struct Case {
        const char* what;
        std::size_t bytes;
        bool sparse; // a file of that length that holds no data (only its size is real)
        bool read;
    };
    const Case cases[] = {
        {"exactly the limit", kMaxSettingsFileBytes, false, true},
        {"one byte more", kMaxSettingsFileBytes + 1, false, false},
        {"100 MB", std::size_t{100} << 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = player.write("window.ini", c.sparse ? "[window]\nwidth = 320\n" : padded(c.bytes));
        if (c.sparse)
            std::filesystem::resize_file(file, c.bytes);
        ASSERT_EQ(std::filesystem::file_size(file), c.bytes);
        testing::internal::CaptureStdout();
        const LoadedSettings loaded = loadSettings("assets/settings/window.ini");
        const std::string console = testing::internal::GetCapturedStdout();
        const std::string using_ = "Using the player's settings file '" + file.string() + "'\n";
        if (c.read) {
            EXPECT_EQ(console, using_);
            EXPECT_EQ(loaded.reader.GetInteger("window", "width", 0), 320);
        } else {
            EXPECT_EQ(console, using_ + "ERROR: Failed to load '" + file.string() +
                                   "': larger than 1 MB. Using default values instead.\n");
            EXPECT_EQ(loaded.reader.ParseError(), -1);
            EXPECT_EQ(loaded.reader.GetInteger("window", "width", 0), 0);
        }
    }
}
