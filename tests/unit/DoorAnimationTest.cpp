#include "game/DoorAnimation.h"
#include "game/GameRules.h"
#include "game/LevelLayout.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const glm::vec3 kRest(3.5f, 3.0f, 24.0f);

// The door's world position after a step: its model matrix is a pure translation.
glm::vec3 stepped(DoorAnimation& door, GameState& state, float deltaTime) {
    door.step(state, deltaTime);
    return glm::vec3(door.modelMatrix()[3]);
}

// Every test starts from a closed door.
class DoorAnimationTest : public testing::Test {
  protected:
    GameState state;
};

} // namespace

TEST_F(DoorAnimationTest, ClosedDoorStaysAtRestHoweverLongTheFrame) {
    DoorAnimation door(kRest, false);
    EXPECT_EQ(stepped(door, state, 10.0f), kRest);
    EXPECT_FLOAT_EQ(door.getOffset(), 0.0f);
    EXPECT_FALSE(state.doorOpening);
    EXPECT_FALSE(state.doorOpen);
}

TEST_F(DoorAnimationTest, SinksTwoUnitsPerSecondThenRestsFullySunk) {
    DoorAnimation door(kRest, false);
    state.doorOpening = true;

    EXPECT_EQ(stepped(door, state, 1.0f), glm::vec3(3.5f, 1.0f, 24.0f));
    EXPECT_EQ(stepped(door, state, 0.5f), glm::vec3(3.5f, 0.0f, 24.0f));
    EXPECT_TRUE(state.doorOpening);
    EXPECT_FALSE(door.justOpened());

    // Overshooting the travel clamps to it, in the same frame the door becomes open.
    EXPECT_FLOAT_EQ(stepped(door, state, 5.0f).y, 3.0f - 5.95f);
    EXPECT_FLOAT_EQ(door.getOffset(), 5.95f);
    EXPECT_FALSE(state.doorOpening);
    EXPECT_TRUE(state.doorOpen);
    EXPECT_TRUE(door.justOpened());

    // Open for good: later frames neither move it nor report the opening again.
    EXPECT_FLOAT_EQ(stepped(door, state, 1.0f).y, 3.0f - 5.95f);
    EXPECT_FALSE(door.justOpened());
    EXPECT_TRUE(state.doorOpen);
}

// Reaching the travel exactly is not yet past it: the door finishes on the next frame.
TEST_F(DoorAnimationTest, OpensOnlyOnceTheTravelIsExceeded) {
    DoorAnimation door(kRest, false);
    state.doorOpening = true;
    door.step(state, DoorAnimation::kTravel / DoorAnimation::kSpeed);
    EXPECT_FLOAT_EQ(door.getOffset(), DoorAnimation::kTravel);
    EXPECT_TRUE(state.doorOpening);
    EXPECT_FALSE(state.doorOpen);

    door.step(state, 0.001f);
    EXPECT_FALSE(state.doorOpening);
    EXPECT_TRUE(state.doorOpen);
    EXPECT_TRUE(door.justOpened());
}

// A trap that takes the key away while the door sinks does not stop it: the real trap rule, then the
// animation, as the frame loop runs them.
TEST_F(DoorAnimationTest, LosingTheKeyInATrapDoesNotStopTheDoor) {
    DoorAnimation door(doorPosition, false);
    state.keyCollected = true;
    state.doorOpening = true;
    door.step(state, 1.0f);

    std::ostringstream console;
    const glm::vec3 inAPit = lavaPools.front().position - glm::vec3(0.0f, 1.0f, 0.0f);
    ASSERT_TRUE(checkTrap(state, inAPit, console));
    EXPECT_EQ(console.str(), "Player fell into a trap and was reset!\nKey lost!\n");
    EXPECT_FALSE(state.keyCollected);
    EXPECT_TRUE(state.doorOpening);

    EXPECT_FLOAT_EQ(stepped(door, state, 1.0f).y, doorPosition.y - 2.0f * DoorAnimation::kSpeed);
    door.step(state, DoorAnimation::kTravel / DoorAnimation::kSpeed);
    EXPECT_TRUE(state.doorOpen) << "the door finishes opening without the key";
    EXPECT_TRUE(door.justOpened());
}
