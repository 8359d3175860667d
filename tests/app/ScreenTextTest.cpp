// The text in the game's window as a player reads it: frames of the real window under the test's own X
// server, read with OCR (tesseract), the game driven with real keys and clicks. Every check waits
// for what it reads, up to the game's patience.

#include "../support/ScreenText.h"
#include "../support/LiveGame.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

constexpr double kPatience = GameProcess::kPatience;

// A player's settings folder with the given files (name, text) below vexa/.
using Files = std::vector<std::pair<std::string, std::string>>;

struct PlayerFolder {
    explicit PlayerFolder(const Files& files = {}) {
        std::filesystem::create_directories(folder.path() / "config" / "vexa");
        for (const auto& [name, text] : files)
            std::ofstream(folder.path() / "config" / "vexa" / name) << text;
    }
    GameProcess::Environment environment() const {
        return {{"XDG_CONFIG_HOME", (folder.path() / "config").string()},
                {"XDG_DATA_HOME", (folder.path() / "data").string()}};
    }
    TempDir folder;
};

bool contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// The clock reads a time of the first minute, then a lower one: it counts down. Fails the test
// with what was read otherwise.
void expectClockCountsDown(LiveGame& game) {
    const auto running = [](const std::string& text) {
        const int left = readClockSeconds(text);
        return left >= 240 && left <= 300;
    };
    const std::string first = waitForText(game, kClockPart, running);
    ASSERT_TRUE(running(first)) << "no clock read at the top: '" << first << "'";
    const int start = readClockSeconds(first);
    const std::string later = waitForText(game, kClockPart, [start](const std::string& text) {
        const int left = readClockSeconds(text);
        return left >= 0 && left < start && left >= start - 60;
    });
    EXPECT_LT(readClockSeconds(later), start)
        << "the clock did not count down from '" << first << "': '" << later << "'";
}

} // namespace

TEST(ScreenText, TheClockReadsATimeAndCountsDownInSmallAndDefaultWindows) {
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{640, 480}, {1280, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const PlayerFolder player(Files{{"window.ini", "[window]\nwidth = " + std::to_string(width) +
                                                           "\nheight = " + std::to_string(height) + "\n"}});
        LiveGame game({"--key-spawn", "0"}, {}, player.environment());
        ASSERT_TRUE(game.hasDisplay()) << "no private X server (Xvfb is part of the set-up)";
        ASSERT_TRUE(game.hasWindow()) << game.quit().output;
        EXPECT_EQ(game.windowSize(), std::make_pair(width, height));
        expectClockCountsDown(game);
        const GameRun run = game.quit();
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
}

TEST(ScreenText, TheClockReadsATimeAndCountsDownInFullScreen) {
    LiveGame game({"--key-spawn", "0"}, {}, {}, VEXA_STATE_PROBE_EXE, {1920, 1080});
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitForPasses(1, kPatience)) << game.quit().output;
    ASSERT_TRUE(game.type("key F11"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (game.windowSize() != std::make_pair(1920, 1080) && std::chrono::steady_clock::now() < deadline)
        game.waitForPasses(1, kPatience);
    ASSERT_EQ(game.windowSize(), std::make_pair(1920, 1080));
    const PpmImage frame = game.capture();
    ASSERT_EQ(frame.width, 1920);
    expectClockCountsDown(game);
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(ScreenText, PausedTheClockStandsAndResumedItRunsOn) {
    LiveGame game({"--key-spawn", "0"}, {});
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitForPasses(2, kPatience)) << game.quit().output;
    ASSERT_TRUE(game.type("key p"));
    ASSERT_TRUE(game.waitFor("Paused\n", kPatience)) << game.quit().output;

    // While paused, every read over more than two seconds (two ticks of a running clock) is the same.
    const std::string paused =
        waitForText(game, kClockPart, [](const std::string& t) { return readClockSeconds(t) >= 0; });
    const int stood = readClockSeconds(paused);
    ASSERT_GE(stood, 0) << "no clock read while paused: '" << paused << "'";
    const auto since = std::chrono::steady_clock::now();
    int reads = 0;
    while (std::chrono::steady_clock::now() - since < std::chrono::milliseconds(2500)) {
        const std::string text = readScreenText(game.capture(), kClockPart);
        const int left = readClockSeconds(text);
        if (left >= 0) {
            EXPECT_EQ(left, stood) << "the clock moved while paused: '" << text << "'";
            ++reads;
        }
    }
    EXPECT_GE(reads, 2);

    ASSERT_TRUE(game.type("key p"));
    ASSERT_TRUE(game.waitFor("Resumed\n", kPatience)) << game.quit().output;
    const std::string later = waitForText(game, kClockPart, [stood](const std::string& text) {
        const int left = readClockSeconds(text);
        return left >= 0 && left < stood;
    });
    EXPECT_LT(readClockSeconds(later), stood) << "the clock did not run on: '" << later << "'";
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(ScreenText, AClickAtTheClosedDoorShowsTheRefusal) {
    // In the corridor 2.8 m south of the door, looking at it (north is +z).
    LiveGame game({"--start", "3.5,0.75,21", "--key-spawn", "0"},
                  {"--init_camera", "tests/data/cameras/north.ini"});
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitForPasses(2, kPatience)) << game.quit().output;
    ASSERT_TRUE(game.type("click 1"));
    ASSERT_TRUE(game.waitFor("You need the KEY to open the door!\n", kPatience)) << game.quit().output;
    // The message shows for about three seconds; each click asks again and refreshes it, so a slow
    // read never misses it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    std::string text;
    while (!contains(text, "need the key") && std::chrono::steady_clock::now() < deadline) {
        text = readScreenText(game.capture(), kLowerThird);
        if (!contains(text, "need the key")) {
            ASSERT_TRUE(game.type("click 1"));
        }
    }
    EXPECT_TRUE(contains(text, "need the key") && contains(text, "door")) << "read: '" << text << "'";
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(ScreenText, AWinShowsTheTimeTheBestTimeAndHowToGoOn) {
    // Started in the exit room: the first pass wins. The player's data folder is new, so it is a best.
    const PlayerFolder player;
    LiveGame game({"--start", "3,0.75,26.5", "--key-spawn", "0"}, {}, player.environment());
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitFor("Best time: 00:00\n", kPatience)) << game.quit().output;
    const auto complete = [](const std::string& t) {
        // OCR may take a 0 for a 6 or an 8: the times are checked on the console, the lines here.
        return contains(t, "time: 00:") && contains(t, "best time: 00:") && contains(t, "play again") &&
               contains(t, "escape");
    };
    const std::string text = waitForText(game, kLowerThird, complete);
    EXPECT_TRUE(complete(text)) << "read: '" << text << "'";
    // The gold line needs the colours.
    const std::string best = waitForText(
        game, kLowerThird, [](const std::string& t) { return contains(t, "new best time"); }, kPatience,
        true);
    EXPECT_TRUE(contains(best, "new best time")) << "read: '" << best << "'";
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(ScreenText, CaptionsNameTheSideOfTheLavaAndTurningRoundSwapsIt) {
    // 2.6 m west of the pit at (-6.9, 6), looking north: the pit is on the left.
    const PlayerFolder player(Files{{"hud.ini", "[hud]\ncaptions = true\nhints = false\n"}});
    LiveGame game({"--start", "-9.5,0.75,6", "--key-spawn", "0"},
                  {"--init_camera", "tests/data/cameras/north.ini"}, player.environment());
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    const auto says = [](const std::string& side) {
        return [side](const std::string& t) { return contains(t, "lava") && contains(t, side); };
    };
    std::string text = waitForText(game, kLowerThird, says("left"));
    EXPECT_TRUE(says("left")(text)) << "read: '" << text << "'";

    // Turning round in moves of 30 degrees (300 pixels at 0.1 degree a pixel, inside the window from
    // its centre): the pit passes behind the player and ends on the right.
    for (int move = 0; move < 12 && !says("right")(readScreenText(game.capture(), kLowerThird)); ++move) {
        ASSERT_TRUE(game.type("mousemove_relative -- 300 0"));
        ASSERT_TRUE(game.waitForPasses(2, kPatience)) << game.quit().output;
    }
    text = waitForText(game, kLowerThird, says("right"));
    EXPECT_TRUE(says("right")(text)) << "read: '" << text << "'";
    EXPECT_FALSE(contains(text, "left")) << "read: '" << text << "'";
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
