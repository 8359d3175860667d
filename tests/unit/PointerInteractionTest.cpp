#include "game/PointerInteraction.h"
#include "game/Camera.h"
#include "game/LevelBodies.h"
#include "game/LevelLayout.h"
#include "physics/CollisionMesh.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
// real crate's box and another box of the same size. No step is ever taken.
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
        last = handleClick(state, world, crate, camera, kWidth, kHeight, out);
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

TEST_F(PointerInteractionTest, OnlyTheCratesBodyIsPushed) {
    const glm::vec3 westFace = kUnnamedBoxCentre - glm::vec3(crateHalfExtents.x, 1.0f, 0.0f);
    EXPECT_EQ(click(aimingAt(westFace - glm::vec3(2.0f, -0.75f, 0.0f), westFace)), "");
    EXPECT_EQ(unnamedBox->getLinearVelocity(), glm::vec3(0.0f));
    EXPECT_FALSE(state.crateHintShown);
}

// A click meets the crate exactly where its ray meets the crate's box: rays aimed a little over its
// top edge or past its side miss it (Bullet's own convex ray cast called some of them hits, up to
// metres away, and pushed the crate), rays a little inside its faces hit it.
TEST_F(PointerInteractionTest, AClickPushesTheCrateExactlyWhenItsRayMeetsTheBox) {
    // The eye 3 m west of the crate's west face, at the height of the crate's top edge (4 m up).
    const glm::vec3 top = kCrateCentre + glm::vec3(-crateHalfExtents.x, crateHalfExtents.y, 0.0f);
    const glm::vec3 side = kCrateCentre + glm::vec3(-crateHalfExtents.x, 0.0f, crateHalfExtents.z);
    const struct {
        const char* what;
        glm::vec3 eye;
        glm::vec3 aim;
        bool pushed;
    } cases[] = {
        {"level, 0.33 m over the top edge", top + glm::vec3(-3.0f, 0.33f, 0.0f), top + glm::vec3(0, 0.33f, 0),
         false},
        {"level, 1 cm over the top edge", top + glm::vec3(-3.0f, 0.01f, 0.0f), top + glm::vec3(0, 0.01f, 0),
         false},
        {"level, 1 cm under the top edge", top + glm::vec3(-3.0f, -0.01f, 0.0f),
         top + glm::vec3(0, -0.01f, 0), true},
        {"down past the top edge onto the floor behind", top + glm::vec3(-2.0f, 0.5f, 0.0f),
         top + glm::vec3(0.0f, 0.25f + 0.01f, 0.0f), false},
        {"1 cm past the side", side + glm::vec3(-3.0f, 0.0f, 0.01f), side + glm::vec3(0, 0, 0.01f), false},
        {"1 cm inside the side", side + glm::vec3(-3.0f, 0.0f, -0.01f), side + glm::vec3(0, 0, -0.01f), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        crate->getRigidBody()->setLinearVelocity(btVector3(0, 0, 0));
        click(aimingAt(c.eye, c.aim));
        EXPECT_EQ(last.cratePushed, c.pushed);
        EXPECT_EQ(crate->getLinearVelocity() != glm::vec3(0.0f), c.pushed);
    }
}

// The crate tipped onto its side at an angle: thousands of rays aimed around it hit its body
// exactly when they meet its box (by the slab method here), and the hit point lies on the box.
TEST_F(PointerInteractionTest, RaysMeetATippedCrateExactlyOnItsBox) {
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(btVector3(kCrateCentre.x, 1.0f, kCrateCentre.z));
    pose.setRotation(btQuaternion(btVector3(0.3f, 0.2f, 1.0f).normalized(), 1.1f));
    crate->getRigidBody()->setWorldTransform(pose);
    world.getDynamicsWorld().updateSingleAabb(crate->getRigidBody());
    const glm::mat4 toBox = glm::inverse(crate->getPoseMatrix());

    std::uint32_t random = 12345;
    const auto uniform = [&random](float low, float high) {
        random = random * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(random >> 8) / static_cast<float>(1u << 24);
    };
    int hits = 0, misses = 0;
    for (int i = 0; i < 20000; ++i) {
        const glm::vec3 eye =
            crate->getPosition() + glm::vec3(uniform(-6, 6), uniform(0.5f, 5), uniform(-6, 6));
        const glm::vec3 aim =
            crate->getPosition() + glm::vec3(uniform(-3, 3), uniform(-2, 3), uniform(-3, 3));
        const glm::vec3 along = glm::normalize(aim - eye);
        // The reference: the ray against the box in the box's frame, shrunk and grown by 1 cm.
        const glm::vec3 from = glm::vec3(toBox * glm::vec4(eye, 1.0f));
        const glm::vec3 dir = glm::vec3(toBox * glm::vec4(along, 0.0f));
        const auto meets = [&](float grow) {
            float enter = 0.0f, leave = 100.0f;
            for (int axis = 0; axis < 3; ++axis) {
                const float half = crateHalfExtents[axis] + grow;
                if (std::abs(dir[axis]) < 1e-9f) {
                    if (std::abs(from[axis]) > half)
                        return false;
                    continue;
                }
                const float a = (-half - from[axis]) / dir[axis], b = (half - from[axis]) / dir[axis];
                enter = std::max(enter, std::min(a, b));
                leave = std::min(leave, std::max(a, b));
            }
            return enter <= leave;
        };
        if (glm::any(glm::greaterThan(glm::abs(from), crateHalfExtents)) == false)
            continue; // the eye inside the box
        const auto hit = world.raycast(eye, along, 100.0f);
        const bool onCrate = hit && hit->body == crate;
        if (onCrate) {
            ++hits;
            EXPECT_TRUE(meets(0.01f)) << "a hit on the crate by a ray that misses its box, from " << eye.x
                                      << ' ' << eye.y << ' ' << eye.z;
            const glm::vec3 local = glm::vec3(toBox * glm::vec4(hit->position, 1.0f));
            const glm::vec3 outside = glm::abs(local) - crateHalfExtents;
            EXPECT_LT(std::max({outside.x, outside.y, outside.z}), 0.01f) << "the hit point is off the box";
            EXPECT_GT(std::max({outside.x, outside.y, outside.z}), -0.01f)
                << "the hit point is inside the box";
        } else if (meets(-0.01f)) {
            // Only something nearer may hide a crate the ray meets: the floor under its lower side.
            ++misses;
            ASSERT_TRUE(hit.has_value()) << "a ray through the crate hit nothing";
            EXPECT_NE(hit->body, unnamedBox);
        }
    }
    EXPECT_GT(hits, 2000) << "the rays went near the crate";
    EXPECT_LT(misses, hits) << "few rays meet the floor first";
}
