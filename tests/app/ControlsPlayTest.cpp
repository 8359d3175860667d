// The controls in a real window, through the X server as a player's desk would send them: the mouse
// turning the view as the controls file says, a key bound in it, pausing and playing again.

#include "../support/LiveGame.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

constexpr double kPatience = GameProcess::kPatience;

// A player's settings folder holding `controls` as controls.ini, for the game's environment.
struct PlayerControls {
    explicit PlayerControls(const std::string& controls) {
        std::filesystem::create_directories(folder.path() / "vexa");
        std::ofstream(folder.path() / "vexa" / "controls.ini") << "[controls]\n" << controls;
    }
    GameProcess::Environment environment() const { return {{"XDG_CONFIG_HOME", folder.path().string()}}; }

    TempDir folder;
};

// The view after the mouse moved `dy` pixels (down is positive) with the given controls: standing in
// the long band, looking east along it, where nothing in sight moves by itself.
PpmImage viewAfterMouse(const std::string& controls, int dy) {
    const PlayerControls player(controls);
    LiveGame game({"--start", "-9.5,0.76,-2.7", "--key-spawn", "0", "--seed", "1", "--clock", "0"}, {},
                  player.environment());
    if (!game.hasWindow() || !game.waitForPasses(3, kPatience)) {
        ADD_FAILURE() << game.quit().output;
        return PpmImage{};
    }
    if (dy != 0) {
        EXPECT_TRUE(game.type("mousemove_relative -- 0 " + std::to_string(dy)));
    }
    EXPECT_TRUE(game.waitForPasses(5, kPatience));
    const PpmImage view = game.capture();
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
    return view;
}

// The same place drawn by a headless run: one pass, no window to focus, no cursor to capture.
PpmImage headlessView() {
    const std::string name = "controls-headless-view";
    const TempDir dir; // the run works there and saves its frame there
    const GameRun run = runGame(VEXA_STATE_PROBE_EXE, dir.path(),
                                {"--start", "-9.5,0.76,-2.7", "--key-spawn", "0", "--seed", "1", "--clock",
                                 "0", "--", "--run_headless", "--filename", name});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return PpmImage::read(dir.path() / (name + ".ppm"));
}

} // namespace

TEST(ControlsPlay, TheMouseTurnsTheViewAsTheControlsFileSays) {
    const PpmImage level = viewAfterMouse("", 0);
    const PpmImage down = viewAfterMouse("", 120);                               // 0.1 degree a pixel
    const PpmImage invertedUp = viewAfterMouse("invert_y = true\n", -120);       // up looks down
    const PpmImage fasterDown = viewAfterMouse("mouse_sensitivity = 0.2\n", 60); // twice as far a pixel
    ASSERT_TRUE(level.valid() && down.valid() && invertedUp.valid() && fasterDown.valid());
    // Showing and focusing the window must not turn the view: GLFW may report the cursor at a new place
    // before it captures it.
    EXPECT_LT(sceneDifference(level, headlessView()), 2.0) << "the view turned as the window opened";
    EXPECT_GT(sceneDifference(level, down), 10.0) << "looking 12 degrees down changes the view";
    EXPECT_LT(sceneDifference(down, invertedUp), 1.0);
    EXPECT_LT(sceneDifference(down, fasterDown), 1.0);
}

TEST(ControlsPlay, ABoundKeyWalksAndTheDefaultNoLonger) {
    // In the crate corridor 5.4 m west of the crate, looking at it: too far to push it until walked.
    const PlayerControls player("forward = UP\n");
    LiveGame game({"--start", "-9,0.75,13.8", "--key-spawn", "0"},
                  {"--init_camera", "tests/data/cameras/east_down10.ini"}, player.environment());
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitForPasses(2, kPatience)) << game.quit().output;

    // W walks no more: after a second of it the crate is still out of reach.
    ASSERT_TRUE(game.type("keydown w"));
    ASSERT_TRUE(game.waitForPasses(10, kPatience));
    const auto held = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < held)
        ASSERT_TRUE(game.waitForPasses(1, kPatience));
    ASSERT_TRUE(game.type("keyup w click 1"));
    ASSERT_TRUE(game.waitForPasses(3, kPatience));
    EXPECT_EQ(game.consoleSoFar().find("PUSH HARDER"), std::string::npos) << "W walked";

    // Up walks: hold it and click until the crate is in reach.
    const bool pushed = game.holdAndClickUntil("Up", "That Crate can be pushed over - PUSH HARDER!\n");
    const GameRun run = game.quit();
    EXPECT_TRUE(pushed) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(ControlsPlay, PStopsTheClockAndShowsThePauseUntilPAgain) {
    LiveGame game({"--start", "-9.5,0.76,-2.7", "--key-spawn", "0"}, {});
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitForPasses(3, kPatience)) << game.quit().output;
    const PpmImage playing = game.capture();

    ASSERT_TRUE(game.type("key p"));
    ASSERT_TRUE(game.waitFor("Paused\n", kPatience)) << game.quit().output;
    // No pass runs while paused: the countdown line is not written for a whole second.
    EXPECT_FALSE(game.waitFor("Time left: ", 1.0));
    const PpmImage paused = game.capture();
    EXPECT_GT(meanDifference(playing, paused), 5.0) << "the PAUSED picture covers the view";

    ASSERT_TRUE(game.type("key p"));
    ASSERT_TRUE(game.waitFor("Resumed\n", kPatience)) << game.quit().output;
    EXPECT_TRUE(game.waitForPasses(3, kPatience));
    const PpmImage resumed = game.capture();
    // The scene alone: "Paused" and "Resumed" pass through the messages below it on the window's clock.
    EXPECT_LT(sceneDifference(playing, resumed), 2.0) << "the view is back";
    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(ControlsPlay, RPlaysAgainOnceTheGameIsOverAndNotBefore) {
    LiveGame game({"--flags", "lost", "--key-spawn", "0"}, {});
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitForPasses(2, kPatience)) << game.quit().output;
    ASSERT_TRUE(game.type("key r"));
    ASSERT_TRUE(game.waitFor("New game\n", kPatience)) << game.quit().output;
    // The new game's clock starts from five minutes.
    ASSERT_TRUE(game.waitFor("Time left: 04:59", kPatience)) << game.quit().output;

    ASSERT_TRUE(game.type("key r"));
    EXPECT_TRUE(game.waitForPasses(5, kPatience));
    const GameRun run = game.quit();
    EXPECT_EQ(run.output.find("New game\n", run.output.find("New game\n") + 1), std::string::npos)
        << "R while playing starts nothing\n"
        << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
