#include "game/DoorAnimation.h"
#include "game/GameSession.h"
#include "game/LevelLayout.h"
#include "physics/PhysicsBody.h"

#include "../support/RealLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A trap that takes the key away while the door sinks does not stop it: in the session's pass the
// trap rule runs before the door's animation, and the animation goes on without the key.
TEST(DoorInAPass, LosingTheKeyInATrapDoesNotStopTheDoor) {
    const LevelMeshes& level = realLevel();
    ASSERT_TRUE(isComplete(level));
    SessionSetup setup;
    setup.countdown = false;
    setup.flags.keyCollected = true;
    setup.flags.doorOpening = true;
    std::ostringstream console;
    GameSession session(level, setup, console);
    session.update(FrameInput{}, 1.0f);
    ASSERT_FLOAT_EQ(session.doorAnimation().getOffset(), DoorAnimation::kSpeed);

    session.placePlayer({-1.0f, -0.9f, -7.0f}); // in the inner column's pit, just above the trap
    const GameEvents events = session.update(FrameInput{}, 1.0f);
    const auto has = [&events](GameEventType type) {
        return std::any_of(events.begin(), events.end(),
                           [type](const GameEvent& e) { return e.type == type; });
    };
    ASSERT_TRUE(has(GameEventType::TrapReset));
    EXPECT_TRUE(has(GameEventType::KeyLost));
    EXPECT_EQ(console.str(), "Player fell into a trap and was reset!\nKey lost!\n");
    EXPECT_FALSE(session.state().keyCollected);
    EXPECT_TRUE(session.state().doorOpening);
    EXPECT_FLOAT_EQ(session.doorModelMatrix()[3].y, doorPosition.y - 2.0f * DoorAnimation::kSpeed);

    const GameEvents last = session.update(FrameInput{}, DoorAnimation::kTravel / DoorAnimation::kSpeed);
    EXPECT_TRUE(session.state().doorOpen) << "the door finishes opening without the key";
    EXPECT_TRUE(std::any_of(last.begin(), last.end(),
                            [](const GameEvent& e) { return e.type == GameEventType::DoorOpened; }));
    EXPECT_FALSE(session.bodies().door->isInWorld());
}
