#include "game/PointerInteraction.h"
#include "game/LevelBodies.h"
#include "game/LevelLayout.h"
#include "physics/CollisionMesh.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 768;
const glm::vec3 kKeySpot(10.0f, 0.0f, -10.0f);
const glm::vec3 kCrateCentre(-20.0f, 2.0f, -20.0f); // resting on the floor
const glm::vec3 kUnnamedBoxCentre(-20.0f, 2.0f, 20.0f);

// A quad of two triangles a, b, c and a, c, d: it faces the side from which a, b, c run counter-clockwise.
std::shared_ptr<CollisionMesh> quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                    const glm::vec3& d) {
    return CollisionMesh::create({a, b, c, d}, {0, 1, 2, 0, 2, 3});
}

// A camera at `eye` aiming its view centre at `target`.
Camera aimingAt(const glm::vec3& eye, const glm::vec3& target) {
    const glm::vec3 d = glm::normalize(target - eye);
    Camera camera(60.0f, float(kWidth) / float(kHeight), 0.1f, 100.0f);
    camera.setYaw(glm::degrees(std::atan2(d.z, d.x)));
    camera.setPitch(glm::degrees(std::asin(d.y)));
    camera.setPosition(eye);
    return camera;
}

// A small level: a floor at y = 0, the door's wall facing south across the doorway at z = 24, the
// real crate's box named "crate" and a box of the same size without a name. No step is ever taken.
class PointerInteractionTest : public testing::Test {
  protected:
    void SetUp() override {
        state.keyPosition = kKeySpot;
        world.addStaticMesh(quad({-60, 0, -60}, {-60, 0, 60}, {60, 0, 60}, {60, 0, -60}), glm::vec3(0.0f),
                            levelMaterial);
        world.addStaticMesh(quad({0, 0, 24}, {0, 6, 24}, {7, 6, 24}, {7, 0, 24}), glm::vec3(0.0f),
                            levelMaterial);
        crate = world.addDynamicBox(crateHalfExtents, kCrateCentre, crateDensity, levelMaterial);
        crate->setName("crate");
        unnamedBox = world.addDynamicBox(crateHalfExtents, kUnnamedBoxCentre, crateDensity, levelMaterial);
    }

    // One click; its console lines. What it did is left in `last`.
    std::string click(const Camera& camera) {
        std::ostringstream out;
        last = handleClick(state, world, camera, kWidth, kHeight, out);
        return out.str();
    }

    GameState state;
    ClickOutcome last;
    PhysicsWorld world;
    PhysicsBody* crate = nullptr;
    PhysicsBody* unnamedBox = nullptr;
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST_F(PointerInteractionTest, TheFloorUnderTheKeyPicksItUpFromNearAndFar) {
    struct Case {
        const char* what;
        glm::vec3 eye;
        glm::vec3 aim; // a floor point
        bool picked;
    };
    const glm::vec3 nearKey = kKeySpot + glm::vec3(1.5f, 0.0f, 0.0f);
    const Case cases[] = {
        {"3 m away, on the key", {7.0f, 1.75f, -10.0f}, kKeySpot, true},
        {"3 m away, 1.5 m beside it", {7.0f, 1.75f, -10.0f}, nearKey, true},
        {"50 m away", {-40.0f, 1.75f, -10.0f}, kKeySpot, true},
        {"3 m away, 2.5 m beside it", {7.0f, 1.75f, -10.0f}, kKeySpot + glm::vec3(0.0f, 0.0f, 2.5f), false},
        {"the floor is 108 m along the ray", {-80.0f, 60.0f, -10.0f}, kKeySpot, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.keyCollected = false;
        EXPECT_EQ(click(aimingAt(c.eye, c.aim)), c.picked ? "1\nKEY COLLECTED!\n" : "");
        EXPECT_EQ(state.keyCollected, c.picked);
        EXPECT_EQ(last.keyCollected, c.picked);
    }
    state.keyCollected = false;
    const Camera nearTheKey = aimingAt({7.0f, 1.75f, -10.0f}, kKeySpot);
    ASSERT_EQ(click(nearTheKey), "1\nKEY COLLECTED!\n");
    EXPECT_EQ(click(nearTheKey), "") << "a held key is not picked up again";
    EXPECT_TRUE(state.keyCollected);
}

TEST_F(PointerInteractionTest, TheDoorOpensOnlyWithTheKeyAndOnlyUntilItIsOpen) {
    struct Case {
        bool key, open;
        const char* message;
        bool opening;
    };
    const Case cases[] = {
        {false, false, "You need the KEY to open the door!\n", false},
        {true, false, "DOOR IS OPENING!\n", true},
        {true, true, "", false},
        {false, true, "", false},
    };
    const Camera beforeTheDoor = aimingAt({3.5f, 1.75f, 21.0f}, {3.5f, 1.5f, 24.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << ", open " << c.open);
        state.keyCollected = c.key;
        state.doorOpen = c.open;
        state.doorOpening = false;
        EXPECT_EQ(click(beforeTheDoor), c.message);
        EXPECT_EQ(state.doorOpening, c.opening);
        EXPECT_EQ(last.doorOpening, c.opening);
        EXPECT_EQ(last.doorRefused, !c.key && !c.open);
        if (c.message[0] != '\0') {
            EXPECT_EQ(click(beforeTheDoor), c.message) << "every click says it again";
            EXPECT_FALSE(last.doorOpening) << "a sinking door is not started again";
        }
    }
    state.doorOpen = false;
    state.doorOpening = false;
    state.keyCollected = true;
    // The floor 7.2 m south of the door is not the door.
    EXPECT_EQ(click(aimingAt({3.5f, 1.75f, 16.0f}, {3.5f, 0.0f, 17.5f})), "");
    EXPECT_FALSE(state.doorOpening);
}

TEST_F(PointerInteractionTest, OneClickCanPickUpTheKeyAndOpenTheDoor) {
    state.keyPosition = {3.5f, 0.0f, 21.5f};
    EXPECT_EQ(click(aimingAt({3.5f, 1.75f, 19.0f}, {3.5f, 0.0f, 22.0f})),
              "1\nKEY COLLECTED!\nDOOR IS OPENING!\n");
    EXPECT_TRUE(state.keyCollected);
    EXPECT_TRUE(state.doorOpening);
}

TEST_F(PointerInteractionTest, TheCrateIsPushedAlongTheRayOnlyFromClose) {
    const glm::vec3 westFace =
        kCrateCentre - glm::vec3(crateHalfExtents.x, 1.0f, 0.0f); // 1 m above the floor
    const Camera far = aimingAt(westFace - glm::vec3(4.5f, -0.75f, 0.0f), westFace);
    EXPECT_EQ(click(far), "");
    EXPECT_FALSE(last.cratePushed);
    EXPECT_EQ(crate->getLinearVelocity(), glm::vec3(0.0f));
    EXPECT_FALSE(state.crateHintShown);

    // Looking slightly down: the push goes slightly down too.
    const glm::vec3 eye = westFace - glm::vec3(3.0f, -0.75f, 0.0f);
    const glm::vec3 along = glm::normalize(westFace - eye);
    const Camera close = aimingAt(eye, westFace);
    EXPECT_EQ(click(close), "That Crate can be pushed over - PUSH HARDER!\n");
    EXPECT_TRUE(state.crateHintShown);
    EXPECT_TRUE(last.cratePushed);
    const float massKg = crate->getMass();
    ASSERT_NEAR(massKg, 211.2f, 0.01f);
    expectNear(crate->getLinearVelocity(), along * (pushImpulse / massKg), 1e-5f);
    EXPECT_EQ(click(close), "") << "the hint comes once";
    expectNear(crate->getLinearVelocity(), along * (2.0f * pushImpulse / massKg), 1e-5f);
}

TEST_F(PointerInteractionTest, OnlyTheBodyNamedCrateIsPushed) {
    const glm::vec3 westFace = kUnnamedBoxCentre - glm::vec3(crateHalfExtents.x, 1.0f, 0.0f);
    EXPECT_EQ(click(aimingAt(westFace - glm::vec3(2.0f, -0.75f, 0.0f), westFace)), "");
    EXPECT_EQ(unnamedBox->getLinearVelocity(), glm::vec3(0.0f));
    EXPECT_FALSE(state.crateHintShown);
}
