// Playing in a real window: keys and clicks typed through the X server into the running game, and what
// the game answers on its console.

#include "../support/GameProcess.h"
#include "../support/LiveGame.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr double kPatience = GameProcess::kPatience;

} // namespace

TEST(Play, HoldingWWalksThePlayerUpToTheCrate) {
    // In the crate corridor, 5.4 m west of the crate's face and looking east at it: too far to push it.
    // Walking east, the crate stops the player whatever the frame rate, close enough to push it.
    LiveGame game({"--start", "-9,0.75,13.8", "--key-spawn", "0"},
                  {"--init_camera", "tests/data/cameras/east_down10.ini"});
    ASSERT_TRUE(game.hasDisplay()) << "no private X server (Xvfb is part of the set-up)";
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitFor("Time left: ", kPatience)) << game.quit().output;

    ASSERT_TRUE(game.type("click 1"));
    ASSERT_TRUE(game.waitForPasses(3, kPatience)) << game.quit().output;
    EXPECT_EQ(game.consoleSoFar().find("PUSH HARDER"), std::string::npos) << "out of reach from the start";

    // Hold W and click now and then until the crate is in reach: how many passes the walk takes
    // depends on the frame rate, not whether it ends at the crate.
    ASSERT_TRUE(game.type("keydown w"));
    bool pushed = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (!pushed && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(game.waitForPasses(1, kPatience)) << game.quit().output;
        ASSERT_TRUE(game.type("click 1"));
        pushed = game.waitFor("That Crate can be pushed over - PUSH HARDER!\n", 0.5);
    }
    game.type("keyup w");
    const GameRun run = game.quit();
    EXPECT_TRUE(pushed) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(Play, ClickingTheClosedDoorWithoutTheKeyAsksForIt) {
    // In the corridor 2.8 m south of the door, looking at it (north is +z).
    LiveGame game({"--start", "3.5,0.75,21", "--key-spawn", "0"},
                  {"--init_camera", "tests/data/cameras/north.ini"});
    ASSERT_TRUE(game.hasDisplay()) << "no private X server (Xvfb is part of the set-up)";
    ASSERT_TRUE(game.hasWindow()) << game.quit().output;
    ASSERT_TRUE(game.waitFor("Time left: ", kPatience)) << game.quit().output;

    ASSERT_TRUE(game.type("click 1"));
    const bool asked = game.waitFor("You need the KEY to open the door!\n", kPatience);
    const GameRun run = game.quit();
    EXPECT_TRUE(asked) << run.output;
    EXPECT_EQ(run.output.find("DOOR IS OPENING!"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}
