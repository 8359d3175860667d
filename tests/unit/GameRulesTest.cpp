/*
 * Checks the game rules one at a time against a fresh GameState and a string stream that collects
 * what each rule prints. runCountdown prints the time left and sets the loss, checkTrap resets on
 * height and takes the key, and checkExit sets the win inside the exit box. Each rule writes only
 * to the stream passed in, so the tests compare its text exactly.
 */
#include "game/GameRules.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Every test starts a fresh run.
class GameRulesTest : public testing::Test {
  protected:
    GameState state;
    // Shared by tests that check the whole text printed across several calls.
    std::ostringstream out;
};

} // namespace

TEST_F(GameRulesTest, CountdownRewritesOneLineInPlace) {
    struct Case {
        float timeLeft;
        const char* shown;
    };
    const Case cases[] = {
        {300.0f, "05:00"}, {299.7f, "04:59"}, {60.0f, "01:00"},  {59.2f, "00:59"},
        {0.4f, "00:00"},   {0.0f, "00:00"},   {-25.0f, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time left " << c.timeLeft);
        std::ostringstream line;
        // The elapsed time is derived from the time left, so 299.7 left means elapsed 0.3 and
        // prints 04:59: partial seconds are dropped, not rounded, and negative time left prints
        // 00:00.
        runCountdown(state, gameDuration - c.timeLeft, line);
        // The line ends in a carriage return rather than a newline, so each pass overwrites the
        // previous one on a terminal.
        EXPECT_EQ(line.str(), std::string("Time left: ") + c.shown + "\r");
    }
}

TEST_F(GameRulesTest, GameIsLostInThePassThatReachesTheDuration) {
    runCountdown(state, 299.9f, out);
    EXPECT_FALSE(state.gameLost) << "a tenth of a second is still time, although the line shows 00:00";
    // The loss is set when elapsed reaches the duration, not only once it is past it, and it stays
    // set in later passes.
    runCountdown(state, 300.0f, out);
    EXPECT_TRUE(state.gameLost);
    runCountdown(state, 400.0f, out);
    EXPECT_TRUE(state.gameLost);
}

TEST_F(GameRulesTest, CountdownEndsTheGameAfterAWinToo) {
    checkExit(state, {3.0f, 0.75f, 26.5f}, out);
    ASSERT_TRUE(state.gameWon);
    // A win does not keep the countdown from also setting the loss.
    runCountdown(state, 300.5f, out);
    EXPECT_TRUE(state.gameWon);
    EXPECT_TRUE(state.gameLost);
}

TEST_F(GameRulesTest, FallingIntoAPitWithoutTheKeyOnlyResets) {
    EXPECT_TRUE(checkTrap(state, {-6.9f, -1.01f, 6.0f}, out));
    EXPECT_EQ(out.str(), "Player fell into a trap and was reset!\n");
    EXPECT_FALSE(state.keyCollected);
}

TEST_F(GameRulesTest, FallingIntoAPitTakesTheKey) {
    state.keyCollected = true;
    EXPECT_TRUE(checkTrap(state, {-6.9f, -2.25f, 6.0f}, out));
    EXPECT_EQ(out.str(), "Player fell into a trap and was reset!\nKey lost!\n");
    EXPECT_FALSE(state.keyCollected);
}

TEST_F(GameRulesTest, TrapIsTheHeightAloneStrictlyBelowTheThreshold) {
    state.keyCollected = true;
    for (const glm::vec3& safe :
         {glm::vec3(-6.9f, -1.0f, 6.0f), glm::vec3(-19.5f, 0.75f, 0.0f), glm::vec3(100.0f, 50.0f, 100.0f)})
        EXPECT_FALSE(checkTrap(state, safe, out)) << safe.x << ", " << safe.y << ", " << safe.z;
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(state.keyCollected);
    // Only the height decides: this point lies far from any pool yet is below the threshold, where
    // -1.0 is safe and -1.01 is a trap.
    EXPECT_TRUE(checkTrap(state, {40.0f, -1.5f, 40.0f}, out)) << "far from any pool, still a trap";
}

TEST_F(GameRulesTest, ExitAreaIncludesItsBounds) {
    struct Case {
        glm::vec3 position;
        bool inside;
    };
    // The exit box spans x from 1 to 5, y from 0 to 1.5 and z from 25 to 28, every bound included;
    // one hundredth beyond any face is outside.
    const Case cases[] = {
        {{3.0f, 0.75f, 26.5f}, true},   {{1.0f, 0.75f, 26.5f}, true},   {{5.0f, 0.75f, 26.5f}, true},
        {{3.0f, 0.75f, 25.0f}, true},   {{3.0f, 0.75f, 28.0f}, true},   {{3.0f, 0.0f, 26.5f}, true},
        {{3.0f, 1.5f, 26.5f}, true},    {{1.0f, 0.0f, 28.0f}, true},    {{0.99f, 0.75f, 26.5f}, false},
        {{5.01f, 0.75f, 26.5f}, false}, {{3.0f, 0.75f, 24.99f}, false}, {{3.0f, 0.75f, 28.01f}, false},
        {{3.0f, -0.01f, 26.5f}, false}, {{3.0f, 1.51f, 26.5f}, false},
    };
    for (const Case& c : cases) {
        const glm::vec3& p = c.position;
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.z);
        // Reset for each case, since a state that is already won would suppress the message
        // checked below.
        state.gameWon = false;
        std::ostringstream message;
        checkExit(state, p, message);
        EXPECT_EQ(state.gameWon, c.inside);
        EXPECT_EQ(message.str(), c.inside ? "Congratulations, you won the game!!\n" : "");
    }
}

TEST_F(GameRulesTest, WinIsAnnouncedOnce) {
    state.gameLost = true; // a lost game can still be won: only a win stops the test
    checkExit(state, {3.0f, 0.75f, 26.5f}, out);
    checkExit(state, {3.0f, 0.75f, 26.6f}, out);
    checkExit(state, {20.0f, 0.75f, 0.0f}, out);
    checkExit(state, {3.0f, 0.75f, 26.5f}, out);
    // Only the first entry prints; leaving the box and coming back does not announce the win
    // again.
    EXPECT_EQ(out.str(), "Congratulations, you won the game!!\n");
    EXPECT_TRUE(state.gameWon);
}
