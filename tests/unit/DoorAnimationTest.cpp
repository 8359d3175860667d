#include "game/DoorAnimation.h"
#include "game/GameState.h"

#include <gtest/gtest.h>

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

// A trap that takes the key away while the door sinks does not stop it.
TEST_F(DoorAnimationTest, LosingTheKeyDoesNotStopTheDoor) {
    DoorAnimation door(kRest);
    keyCollected = true;
    doorOpening = true;
    door.step(1.0f);
    keyCollected = false;
    EXPECT_FLOAT_EQ(drawnAt(door.step(1.0f)).y, -1.0f);
    EXPECT_TRUE(doorOpening);
}
