// The game as a player who keeps it meets it: started from any folder, installed under a prefix,
// with the player's own settings, asking for its version or help, and without its data.

#include "app/ProgramInfo.h"

#include "../support/FileContents.h"
#include "../support/GameProcess.h"
#include "../support/PpmImage.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

const fs::path kGame = VEXA_GAME_EXE;

// What a player would read as a failure: the game's and the loaders' error lines, GL debug output.
bool hasErrorLine(const std::string& output) {
    return output.find("ERROR") != std::string::npos || output.find("Error") != std::string::npos ||
           output.find("error") != std::string::npos;
}

// A frame of the start view: the maze closes the view, not one pixel of the pink clear colour shows.
void expectStartView(const PpmImage& image, int width = 1280, int height = 768) {
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    std::size_t clearPixels = 0;
    for (std::size_t i = 0; i < image.rgb.size(); i += 3)
        clearPixels += image.rgb[i] == 255 && image.rgb[i + 1] == 204 && image.rgb[i + 2] == 255;
    EXPECT_EQ(clearPixels, 0u);
}

} // namespace

TEST(InstalledGame, StartedFromAnotherFolderItRendersTheStartViewAndSavesThere) {
    TempDir elsewhere;
    const GameRun run = runGame(kGame, elsewhere.path(), {"--run_headless", "--filename", "from-elsewhere"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(hasErrorLine(run.output)) << run.output;
    EXPECT_NE(run.output.find("Videotexture successfully loaded"), std::string::npos) << run.output;
    expectStartView(PpmImage::read(elsewhere.path() / "from-elsewhere.ppm"));
    EXPECT_FALSE(fs::exists(kGame.parent_path() / "from-elsewhere.ppm"));
}

TEST(InstalledGame, ThePlayersOwnSettingsFileByFile) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> playerFiles; // below $XDG_CONFIG_HOME/vexa
        std::vector<std::string> args;                                // "@" is the player's folder
        int width, height;
        std::vector<std::string> players; // settings files the console says were the player's
        std::string line = "";            // a line of the console; "@" is the player's folder
    };
    const std::vector<Case> cases = {
        {"the player's window size",
         {{"window.ini", "[window]\nwidth = 320\nheight = 200\n"}},
         {},
         320,
         200,
         {"window.ini"}},
        // The shipped camera and renderer files are still read beside the player's window file.
        {"a broken player's file is the player's",
         {{"window.ini", "[window]\nwidth = -3\n"}},
         {},
         1280,
         768,
         {"window.ini"},
         "ERROR: Unusable value in '@/window.ini': width = -3. Using the default 1280 instead.\n"},
        // Larger than a settings file may be: not read at all, the defaults count.
        {"a player's file too large",
         {{"window.ini", "[window]\nwidth = 320\nheight = 200\n" + std::string(1u << 20, '\n')}},
         {},
         1280,
         768,
         {"window.ini"},
         "ERROR: Failed to load '@/window.ini': larger than 1 MB. Using default values instead.\n"},
        // A file named on the command line wins over the player's copy.
        {"--init_camera wins",
         {{"window.ini", "[window]\nwidth = 400\nheight = 300\n"},
          {"camera_front.ini", "[camera]\nfov = 0\n"}},
         {"--init_camera", "assets/settings/camera_front.ini"},
         400,
         300,
         {"window.ini"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir home;
        const fs::path folder = home.path() / "config" / "vexa";
        for (const auto& [name, text] : c.playerFiles)
            home.write(fs::path("config") / "vexa" / name, text);
        std::vector<std::string> args{"--run_headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameRun run =
            runGame(kGame, home.path(), args, true, {{"XDG_CONFIG_HOME", (home.path() / "config").string()}});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        for (const std::string name : {"window.ini", "camera_front.ini", "renderer_standard.ini"}) {
            const bool players = std::find(c.players.begin(), c.players.end(), name) != c.players.end();
            EXPECT_EQ(run.output.find("Using the player's settings file '" + (folder / name).string() +
                                      "'\n") != std::string::npos,
                      players)
                << name << "\n"
                << run.output;
        }
        if (!c.line.empty()) {
            std::string line = c.line;
            line.replace(line.find('@'), 1, folder.string());
            EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
        }
        expectStartView(PpmImage::read(home.path() / "screenshot.ppm"), c.width, c.height);
        // Nothing is written to the player's folder unasked.
        std::size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(home.path() / "config"))
            files += entry.is_regular_file();
        EXPECT_EQ(files, c.playerFiles.size());
    }
}

TEST(InstalledGame, VersionAndHelpAnswerWithoutAWindow) {
    struct Case {
        std::vector<std::string> args;
        std::string output;
    };
    const std::vector<Case> cases = {
        {{"--version"}, versionText() + "\n"},
        {{"--help"}, helpText()},
        // Asked for, they come first: no frame is drawn, arguments it does not know are ignored.
        {{"--run_headless", "--help"}, helpText()},
        {{"--no-such-option", "--version"}, versionText() + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        TempDir folder;
        const GameRun run = runGame(kGame, folder.path(), c.args, false);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, c.output);
        EXPECT_FALSE(fs::exists(folder.path() / "screenshot.ppm"));
    }
    EXPECT_EQ(versionText(), std::string("VEXA ") + VEXA_TEST_VERSION);
}

TEST(InstalledGame, WithoutItsAssetsItSaysWhereItLookedAndEndsWith1) {
    TempDir dir;
    const fs::path bin = dir.path() / "alone" / "bin";
    fs::create_directories(bin);
    fs::copy_file(kGame, bin / "vexa");
    const GameRun run = runGame(bin / "vexa", dir.path(), {"--run_headless"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, ":::::: WELCOME TO VEXA 2025 ::::::\n"
                          "ERROR: Cannot find the game's assets: looked for a folder 'assets' in " +
                              bin.string() +
                              " and in each folder above it up to /, and for the installed data folder " +
                              (dir.path() / "alone" / "share" / "games" / "vexa").string() + "\n");
    EXPECT_FALSE(fs::exists(dir.path() / "screenshot.ppm"));
}

TEST(InstalledGame, CmakeInstallPutsTheGameWhereDebianPutsGamesAndItRunsFromThere) {
    TempDir dir;
    const fs::path prefix = dir.path() / "usr";
    const std::string install = "cmake --install '" + std::string(VEXA_BUILD_DIR) + "' --prefix '" +
                                prefix.string() + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* file :
         {"games/vexa", "share/games/vexa/settings/window.ini", "share/games/vexa/shaders/lava.frag",
          "share/games/vexa/textures/lightmap.dds", "share/games/vexa/objects/maze.obj",
          "share/games/vexa/videos/frames/frame_0001.png", "share/applications/org.vexa_game.Vexa.desktop",
          "share/metainfo/org.vexa_game.Vexa.metainfo.xml", "share/icons/hicolor/48x48/apps/vexa.png",
          "share/icons/hicolor/128x128/apps/vexa.png", "share/icons/hicolor/256x256/apps/vexa.png",
          "share/man/man6/vexa.6.gz", "share/doc/vexa/copyright", "share/doc/vexa/changelog.gz"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    // The project's sources of the data stay behind.
    EXPECT_FALSE(fs::exists(prefix / "share" / "games" / "vexa" / "level"));
    EXPECT_FALSE(fs::exists(prefix / "share" / "games" / "vexa" / "icons"));

    // Played from a home folder, far from the project: the installed data, the screenshot at home.
    const fs::path home = dir.path() / "home";
    fs::create_directories(home);
    const GameRun run = runGame(prefix / "games" / "vexa", home, {"--run_headless"}, true,
                                {{"HOME", home.string()}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(hasErrorLine(run.output)) << run.output;
    expectStartView(PpmImage::read(home / "screenshot.ppm"));
}

TEST(InstalledGame, MenuEntryMetadataAndManualPageAreValid) {
    const fs::path packaging = fs::path(VEXA_SOURCE_DIR) / "packaging";
    const std::string desktop =
        "desktop-file-validate '" + (packaging / "org.vexa_game.Vexa.desktop").string() + "'";
    EXPECT_EQ(std::system(desktop.c_str()), 0);
    const std::string metainfo = "appstreamcli validate --no-net '" +
                                 (packaging / "org.vexa_game.Vexa.metainfo.xml").string() + "' > /dev/null";
    EXPECT_EQ(std::system(metainfo.c_str()), 0);
    TempDir dir;
    const std::string man = "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '" + std::string(VEXA_BUILD_DIR) +
                            "/packaging/vexa.6' > /dev/null 2> '" + (dir.path() / "warnings.txt").string() +
                            "'";
    EXPECT_EQ(std::system(man.c_str()), 0);
    EXPECT_EQ(readTextFile(dir.path() / "warnings.txt"), "");
}

// A win keeps the best time in the player's data folder: the first win sets it, a later one reads it
// back. A run started inside the exit room (the test entry point places the player there) wins in its
// first pass, after 0.001 s.
TEST(InstalledGame, AWinKeepsTheBestTimeInThePlayersDataFolder) {
    TempDir player;
    const GameProcess::Environment environment = {{"XDG_DATA_HOME", (player.path() / "data").string()}};
    const std::vector<std::string> args = {"--start", "3,0.75,26.5", "--key-spawn",
                                           "0",       "--",          "--run_headless"};
    // Worked in the player's folder: each headless run saves its frame where it works.
    GameRun run = runGame(VEXA_STATE_PROBE_EXE, player.path(), args, true, environment);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(
                  "Congratulations, you won the game!!\nTime: 00:00\nNEW BEST TIME!\nBest time: 00:00\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(readTextFile(player.path() / "data" / "vexa" / "best_time").rfind("VEXA best time\n", 0), 0u);

    run = runGame(VEXA_STATE_PROBE_EXE, player.path(), args, true, environment);
    EXPECT_NE(run.output.find("Congratulations, you won the game!!\nTime: 00:00\nBest time: 00:00\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("NEW BEST"), std::string::npos) << run.output;
}
