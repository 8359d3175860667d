// A new game begun from a paused end screen, in a real window: mouse look must have the cursor again.
// The window's cursor mode cannot be read from outside the game, so the test looks at what a player
// notices. A captured cursor is brought back to the window's centre every pass, so the mouse turns the
// view without end; a free one stops at the edge of the screen, and the view with it.

#include "../support/LiveGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr double kPatience = GameProcess::kPatience;


// Reads the window until `wanted` holds for its view, or the game's patience ran out; the last view read.
template <typename Wanted> PpmImage waitForView(const LiveGame& game, Wanted wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    PpmImage view = game.capture();
    while (!wanted(view) && std::chrono::steady_clock::now() < deadline)
        view = game.capture();
    return view;
}

} // namespace

TEST(EndScreenPause, RAfterAPauseOnTheEndScreenCapturesTheCursorForMouseLook) {
    // Mouse look turns 0.1 degree a pixel: twelve moves of 300 pixels (each well inside the 1280 pixel
    // window from its centre) make a full turn, more than the 1280 x 1024 screen holds.
    constexpr int kMoves = 12;
    constexpr int kMovePixels = 300;
    // A turn of 30 degrees in the maze changes far more than the animated video screen can.
    constexpr double kTurned = 8.0;
    constexpr double kSame = 3.0;

    LiveGame game({"--flags", "lost", "--key-spawn", "0", "--seed", "1"}, {});
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitForPasses(2, kPatience)) << game.quit().output;
    ASSERT_TRUE(game.type("key p"));
    ASSERT_TRUE(game.waitFor("Paused\n", kPatience)) << game.quit().output;
    ASSERT_TRUE(game.type("key r"));
    ASSERT_TRUE(game.waitFor("New game\n", kPatience)) << game.quit().output;
    // A second of the new game: the player has settled on the floor.
    ASSERT_TRUE(game.waitFor("Time left: 04:58", kPatience)) << game.quit().output;

    const PpmImage start = game.capture();
    ASSERT_TRUE(start.valid());
    PpmImage view = start;
    for (int move = 1; move <= kMoves; ++move) {
        ASSERT_TRUE(game.type("mousemove_relative -- " + std::to_string(kMovePixels) + " 0"));
        const PpmImage next =
            waitForView(game, [&view](const PpmImage& now) { return meanDifference(view, now) > kTurned; });
        ASSERT_GT(meanDifference(view, next), kTurned)
            << "move " << move << " of " << kMoves << " did not turn the view: the cursor is not captured";
        view = next;
    }
    // Over the scene alone: the messages below it come and go with the window's clock.
    const auto whole = [&start](const PpmImage& now) { return sceneDifference(start, now) < kSame; };
    EXPECT_TRUE(whole(waitForView(game, whole))) << "a full turn shows the start view again";

    const GameRun run = game.quit();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
