// The menus in a real window, driven through the X server with real keys and clicks and read back
// with OCR: the pause menu and the options screen, a key bound through it, saving into the player's
// settings folder (a file of the player's keeps what it had; a folder that cannot be written is said
// on screen, wrapped to the window back in play, and the game goes on) and the end screen's buttons.

#include "../support/LiveGame.h"
#include "../support/ScreenText.h"
#include "../support/TempDir.h"

#include "app/MenuLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr double kPatience = GameProcess::kPatience;
// The middle of the window, where the pause menu and the options screen stand.
constexpr ScreenPart kMenuPart{0.2, 0.0, 0.8, 1.0};
// The start of the long band, looking east along it: nothing in sight moves by itself.
const std::vector<std::string> kStillPlace{"--start", "-9.5,0.76,-2.7", "--key-spawn", "0"};

using Files = std::vector<std::pair<std::string, std::string>>;

// A player's settings folder ($XDG_CONFIG_HOME/vexa) with the given files (name, text).
struct PlayerFolder {
    explicit PlayerFolder(const Files& files = {}) {
        fs::create_directories(folder());
        for (const auto& [name, text] : files)
            std::ofstream(folder() / name) << text;
    }
    fs::path folder() const { return dir.path() / "config" / "vexa"; }
    GameProcess::Environment environment() const {
        return {{"XDG_CONFIG_HOME", (dir.path() / "config").string()},
                {"XDG_DATA_HOME", (dir.path() / "data").string()}};
    }
    TempDir dir;
};

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads `file` until it holds `piece`, for as long as the game's patience lasts; its last text.
std::string waitForFileText(const fs::path& file, const std::string& piece) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    std::string text = fileText(file);
    while (text.find(piece) == std::string::npos && std::chrono::steady_clock::now() < deadline)
        text = fileText(file);
    return text;
}

// The menu's text: white, and the heading and the notice in gold.
std::string waitForMenuText(const LiveGame& game, const std::function<bool(const std::string&)>& wanted) {
    return waitForText(game, kMenuPart, wanted, kPatience, true);
}

// Whether `text` (as OCR read it) holds `piece`, blanks left out of both: OCR spaces "70 %" as it likes.
bool says(const std::string& text, const std::string& piece) {
    const auto solid = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    };
    return solid(text).find(solid(piece)) != std::string::npos;
}

std::function<bool(const std::string&)> saysAll(std::vector<std::string> pieces) {
    return [pieces](const std::string& text) {
        return std::all_of(pieces.begin(), pieces.end(),
                           [&text](const std::string& piece) { return says(text, piece); });
    };
}

#define ASSERT_LIVE(game)                                                                                    \
    ASSERT_TRUE(game.hasDisplay()) << "no private X server (Xvfb is part of the set-up)";                    \
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;                                                     \
    ASSERT_TRUE(game.waitForPasses(3, kPatience)) << game.quit().output

// P, and the pause menu read on screen.
#define ASSERT_PAUSE_MENU(game)                                                                              \
    do {                                                                                                     \
        ASSERT_TRUE(game.type("key p"));                                                                     \
        ASSERT_TRUE(game.waitFor("Paused\n", kPatience)) << game.quit().output;                              \
        const std::string menuText = waitForMenuText(game, saysAll({"resume", "options", "quit"}));          \
        ASSERT_TRUE(saysAll({"resume", "new game", "options", "quit"})(menuText)) << menuText;               \
    } while (false)

// From the pause menu down to Options, read on screen.
#define ASSERT_OPTIONS(game)                                                                                 \
    do {                                                                                                     \
        ASSERT_TRUE(game.type("key Down key Down key Return"));                                              \
        const std::string optionsText = waitForMenuText(game, saysAll({"volume", "defaults"}));              \
        ASSERT_TRUE(says(optionsText, "volume")) << optionsText;                                             \
    } while (false)

} // namespace

TEST(MenuPlay, PShowsThePauseMenuKeysReachOptionsAndAClickOnResumePlaysOnUnturned) {
    LiveGame game(kStillPlace, {});
    ASSERT_LIVE(game);
    ASSERT_TRUE(game.waitForPasses(3, kPatience));
    const PpmImage playing = game.capture();

    ASSERT_PAUSE_MENU(game);
    ASSERT_TRUE(game.type("key Down key Down key Return"));
    const std::string options =
        waitForMenuText(game, saysAll({"volume", "frame rate shown", "defaults", "back"}));
    for (const char* entry : {"volume", "mouse sensitivity", "invert", "gamepad look speed", "forward",
                              "left", "right", "jump", "full screen", "resolution", "text size", "captions",
                              "hints", "frame rate shown", "ghost", "defaults", "back"})
        EXPECT_TRUE(says(options, entry)) << entry << " in '" << options << "'";
    EXPECT_TRUE(says(options, "80 %")) << "the shipped volume: '" << options << "'";

    ASSERT_TRUE(game.type("key BackSpace"));
    const std::string back = waitForMenuText(
        game, [](const std::string& text) { return says(text, "resume") && !says(text, "volume"); });
    EXPECT_TRUE(says(back, "resume") && !says(back, "volume")) << back;

    // The mouse: the cursor is free, a click on Resume plays on; the view is where it was.
    const MenuRect resume = MenuLayout(MenuModel::Page::Pause, 4, 1280, 768, 1.0f).rows()[0];
    ASSERT_TRUE(game.clickAt(static_cast<int>((resume.left + resume.right) / 2),
                             static_cast<int>((resume.top + resume.bottom) / 2)));
    ASSERT_TRUE(game.waitFor("Resumed\n", kPatience)) << game.quit().output;
    ASSERT_TRUE(game.waitForPasses(3, kPatience));
    EXPECT_LT(sceneDifference(playing, game.capture()), 2.0) << "the view turned on resuming";
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
}

TEST(MenuPlay, JumpBoundToJThroughTheMenuJumpsOnJAndNoLongerOnSpace) {
    const PlayerFolder player;
    LiveGame game(kStillPlace, {}, player.environment());
    ASSERT_LIVE(game);
    ASSERT_PAUSE_MENU(game);
    ASSERT_OPTIONS(game);
    // Jump is the ninth row.
    ASSERT_TRUE(
        game.type("key Down key Down key Down key Down key Down key Down key Down key Down key Return"));
    const std::string prompt = waitForMenuText(game, saysAll({"press a key for jump"}));
    ASSERT_TRUE(says(prompt, "press a key for jump")) << prompt;
    ASSERT_TRUE(game.type("key p"));
    const std::string refused = waitForMenuText(game, saysAll({"kept by the game"}));
    EXPECT_TRUE(says(refused, "p is kept by the game (pause)")) << refused;
    ASSERT_TRUE(game.type("key w"));
    const std::string twice = waitForMenuText(game, saysAll({"already bound"}));
    EXPECT_TRUE(says(twice, "w is already bound to forward")) << twice;
    ASSERT_TRUE(game.type("key j"));
    const std::string bound = waitForMenuText(game, [](const std::string& text) {
        return says(text, "volume") && !says(text, "already bound") && !says(text, "press a key");
    });
    ASSERT_FALSE(says(bound, "press a key")) << bound;
    ASSERT_TRUE(game.type("key BackSpace"));
    ASSERT_TRUE(waitForFileText(player.folder() / "controls.ini", "jump = J").find("jump = J") !=
                std::string::npos);
    ASSERT_TRUE(game.type("key BackSpace"));
    ASSERT_TRUE(game.waitFor("Resumed\n", kPatience)) << game.quit().output;
    ASSERT_TRUE(game.waitForPasses(5, kPatience));
    const PpmImage standing = game.capture();

    // Space held for a second of passes: the view stays (a jump lifts the eye well over a metre).
    ASSERT_TRUE(game.type("keydown space"));
    double spaceMoved = 0.0;
    const auto held = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < held) {
        ASSERT_TRUE(game.waitForPasses(1, kPatience));
        spaceMoved = std::max(spaceMoved, sceneDifference(standing, game.capture()));
    }
    ASSERT_TRUE(game.type("keyup space"));
    EXPECT_LT(spaceMoved, 3.0) << "Space still jumps";

    ASSERT_TRUE(game.type("keydown j"));
    double jMoved = 0.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (jMoved <= 10.0 && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(game.waitForPasses(1, kPatience));
        jMoved = std::max(jMoved, sceneDifference(standing, game.capture()));
    }
    ASSERT_TRUE(game.type("keyup j"));
    EXPECT_GT(jMoved, 10.0) << "J does not jump";
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
}

TEST(MenuPlay, SavingKeepsAPlayersCommentAndUnknownKey) {
    const PlayerFolder player(Files{{"audio.ini", "; turned down for the night\n[audio]\nvolume = 0.5\n"
                                                  "night_mode = yes\n"}});
    LiveGame game({"--key-spawn", "0"}, {}, player.environment());
    ASSERT_LIVE(game);
    ASSERT_PAUSE_MENU(game);
    ASSERT_OPTIONS(game);
    ASSERT_TRUE(game.type("key Right"));
    const std::string higher = waitForMenuText(game, saysAll({"60 %"}));
    ASSERT_TRUE(says(higher, "60 %")) << higher;
    ASSERT_TRUE(game.type("key BackSpace"));
    const std::string saved = waitForFileText(player.folder() / "audio.ini", "volume = 0.6");
    EXPECT_EQ(saved, "; turned down for the night\n[audio]\nvolume = 0.6\nnight_mode = yes\n");
    EXPECT_FALSE(fs::exists(player.folder() / "controls.ini")) << "only the files changed are written";
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(MenuPlay, AFolderThatCannotBeWrittenIsSaidOnScreenAndTheGameGoesOn) {
    // The settings folder lies under a regular file: no one can create it, root included.
    const TempDir dir;
    const fs::path blocker = dir.write("not-a-folder", "");
    LiveGame game({"--key-spawn", "0"}, {}, {{"XDG_CONFIG_HOME", (blocker / "config").string()}});
    ASSERT_LIVE(game);
    ASSERT_PAUSE_MENU(game);
    ASSERT_OPTIONS(game);
    ASSERT_TRUE(game.type("key Left"));
    const std::string lower = waitForMenuText(game, saysAll({"70 %"}));
    ASSERT_TRUE(says(lower, "70 %")) << lower;
    ASSERT_TRUE(game.type("key BackSpace"));
    ASSERT_TRUE(game.waitFor("ERROR: Cannot save the settings in '" + (blocker / "config" / "vexa").string(),
                             kPatience))
        << game.quit().output;
    const std::string shown = waitForMenuText(game, saysAll({"cannot save the settings"}));
    EXPECT_TRUE(says(shown, "cannot save the settings")) << shown;
    ASSERT_TRUE(game.type("key BackSpace"));
    ASSERT_TRUE(game.waitFor("Resumed\n", kPatience)) << game.quit().output;
    EXPECT_TRUE(game.waitForPasses(3, kPatience)) << "the game goes on";
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Back in play, the failure stands in the lower third for a few seconds: a long path makes it wider
// than the window, and it is wrapped to it, its first and last words both on screen.
TEST(MenuPlay, ALongFailureInTheLowerThirdIsWrappedToTheWindow) {
    const TempDir dir;
    const fs::path blocker = dir.write(fs::path("a-folder-with-a-rather-long-name-for-the-player-settings") /
                                           "and-another-one-below-it-to-make-the-path-long" / "not-a-folder",
                                       "");
    LiveGame game({"--key-spawn", "0"}, {}, {{"XDG_CONFIG_HOME", (blocker / "config").string()}});
    ASSERT_LIVE(game);
    ASSERT_PAUSE_MENU(game);
    ASSERT_OPTIONS(game);
    ASSERT_TRUE(game.type("key Left"));
    const std::string lower = waitForMenuText(game, saysAll({"70 %"}));
    ASSERT_TRUE(says(lower, "70 %")) << lower;
    ASSERT_TRUE(game.type("key BackSpace"));
    ASSERT_TRUE(game.waitFor("ERROR: Cannot save the settings in '", kPatience)) << game.quit().output;
    ASSERT_TRUE(game.type("key BackSpace"));
    ASSERT_TRUE(game.waitFor("Resumed\n", kPatience)) << game.quit().output;
    // Frames of play, not the menu's last with its own (wrapped) notice of the failure.
    ASSERT_TRUE(game.waitForPasses(2, kPatience)) << game.quit().output;
    // The message shows for three seconds from the save.
    constexpr ScreenPart kWholeLowerThird{0.0, 0.55, 1.0, 1.0};
    const auto whole = saysAll({"cannot save the settings", "until the game ends"});
    const std::string shown = waitForText(game, kWholeLowerThird, whole, 3.0);
    EXPECT_TRUE(whole(shown)) << shown;
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(MenuPlay, TheEndScreenHasButtonsAndAClickOnPlayAgainStartsANewGame) {
    LiveGame game({"--flags", "lost", "--key-spawn", "0"}, {});
    ASSERT_LIVE(game);
    const std::string buttons =
        waitForText(game, ScreenPart{0.0, 0.85, 1.0, 1.0}, saysAll({"play again", "quit"}));
    EXPECT_TRUE(saysAll({"play again", "quit"})(buttons)) << buttons;
    const MenuRect again = MenuLayout(MenuModel::Page::End, 2, 1280, 768, 1.0f).rows()[0];
    ASSERT_TRUE(game.clickAt(static_cast<int>((again.left + again.right) / 2),
                             static_cast<int>((again.top + again.bottom) / 2)));
    ASSERT_TRUE(game.waitFor("New game\n", kPatience)) << game.quit().output;
    EXPECT_TRUE(game.waitFor("Time left: 04:59", kPatience));
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(MenuPlay, WindowIniStartsTheGameInFullScreen) {
    const PlayerFolder player(Files{{"window.ini", "[window]\nfullscreen = true\n"}});
    LiveGame game({"--key-spawn", "0"}, {}, player.environment());
    ASSERT_LIVE(game);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (game.windowSize() != std::make_pair(PrivateDisplay::kScreenWidth, PrivateDisplay::kScreenHeight) &&
           std::chrono::steady_clock::now() < deadline)
        game.waitForPasses(1, kPatience);
    EXPECT_EQ(game.windowSize(), std::make_pair(PrivateDisplay::kScreenWidth, PrivateDisplay::kScreenHeight));
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
