#include "game/DoorAnimation.h"
#include "game/GameRules.h"
#include "game/GameState.h"
#include "game/LavaPool.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const glm::vec3 kRest(3.5f, 3.0f, 24.0f);

// The door's world position this frame: its model matrix is a pure translation.
glm::vec3 drawnAt(const glm::mat4& model) {
    return glm::vec3(model[3]);
}

// The flags are game-wide globals; every test starts from a closed door.
class DoorAnimationTest : public testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        doorOpening = false;
        doorOpen = false;
        keyCollected = false;
    }
};

} // namespace

TEST_F(DoorAnimationTest, ClosedDoorStaysAtRestHoweverLongTheFrame) {
    DoorAnimation door(kRest);
    EXPECT_EQ(drawnAt(door.step(10.0f)), kRest);
    EXPECT_FLOAT_EQ(door.getOffset(), 0.0f);
    EXPECT_FALSE(doorOpening);
    EXPECT_FALSE(doorOpen);
}

TEST_F(DoorAnimationTest, SinksTwoUnitsPerSecondThenRestsFullySunk) {
    DoorAnimation door(kRest);
    doorOpening = true;

    EXPECT_EQ(drawnAt(door.step(1.0f)), glm::vec3(3.5f, 1.0f, 24.0f));
    EXPECT_EQ(drawnAt(door.step(0.5f)), glm::vec3(3.5f, 0.0f, 24.0f));
    EXPECT_TRUE(doorOpening);
    EXPECT_FALSE(door.justOpened());

    // Overshooting the travel clamps to it, in the same frame the door becomes open.
    EXPECT_FLOAT_EQ(drawnAt(door.step(5.0f)).y, 3.0f - 5.95f);
    EXPECT_FLOAT_EQ(door.getOffset(), 5.95f);
    EXPECT_FALSE(doorOpening);
    EXPECT_TRUE(doorOpen);
    EXPECT_TRUE(door.justOpened());

    // Open for good: later frames neither move it nor report the opening again.
    EXPECT_FLOAT_EQ(drawnAt(door.step(1.0f)).y, 3.0f - 5.95f);
    EXPECT_FALSE(door.justOpened());
    EXPECT_TRUE(doorOpen);
}

// Reaching the travel exactly is not yet past it: the door finishes on the next frame.
TEST_F(DoorAnimationTest, OpensOnlyOnceTheTravelIsExceeded) {
    DoorAnimation door(kRest);
    doorOpening = true;
    door.step(DoorAnimation::kTravel / DoorAnimation::kSpeed);
    EXPECT_FLOAT_EQ(door.getOffset(), DoorAnimation::kTravel);
    EXPECT_TRUE(doorOpening);
    EXPECT_FALSE(doorOpen);

    door.step(0.001f);
    EXPECT_FALSE(doorOpening);
    EXPECT_TRUE(doorOpen);
    EXPECT_TRUE(door.justOpened());
}

// A trap that takes the key away while the door sinks does not stop it: the real trap rule, then the
// animation, as the frame loop runs them.
TEST_F(DoorAnimationTest, LosingTheKeyInATrapDoesNotStopTheDoor) {
    DoorAnimation door(doorPosition);
    keyCollected = true;
    doorOpening = true;
    door.step(1.0f);

    std::ostringstream console;
    const glm::vec3 inAPit = makeLavaPools().front().position - glm::vec3(0.0f, 1.0f, 0.0f);
    ASSERT_TRUE(checkTrap(inAPit, console));
    EXPECT_EQ(console.str(), "Player fell into a trap and was reset!\nKey lost!\n");
    EXPECT_FALSE(keyCollected);
    EXPECT_TRUE(doorOpening);

    EXPECT_FLOAT_EQ(drawnAt(door.step(1.0f)).y, doorPosition.y - 2.0f * DoorAnimation::kSpeed);
    door.step(DoorAnimation::kTravel / DoorAnimation::kSpeed);
    EXPECT_TRUE(doorOpen) << "the door finishes opening without the key";
    EXPECT_TRUE(door.justOpened());
}
