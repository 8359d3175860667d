// The physics world on Bullet: the crate's mass and rest at every frame rate, what a click's impulse
// really does to it, averaged materials, one-sided ray casts, removing a body, and cooking bad meshes.

#include "physics/PhysicsWorld.h"
#include "../support/TestMeshes.h"
#include "physics/PhysicsBody.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace {

const glm::vec3 kCrateHalf(0.6f, 2.0f, 2.2f);
constexpr float kCrateDensity = 10.0f;
const PhysicsMaterial kLevel{0.5f, 0.5f, 0.6f};

// A floor whose top is y = 0, split into many triangles like the maze's.
std::shared_ptr<CollisionMesh> tiledFloor() {
    MeshBuilder floor;
    for (int x = -10; x < 10; x += 2)
        for (int z = -10; z < 10; z += 2)
            floor.quad({float(x), 0, float(z)}, {float(x), 0, float(z + 2)}, {float(x + 2), 0, float(z + 2)},
                       {float(x + 2), 0, float(z)});
    return floor.build();
}

float tiltDegrees(const PhysicsBody& body) {
    const glm::vec3 up = glm::mat3_cast(body.getRotation()) * glm::vec3(0, 1, 0);
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

void simulate(PhysicsWorld& world, float seconds, float rate) {
    const int passes = static_cast<int>(std::lround(seconds * rate));
    for (int i = 0; i < passes; ++i)
        world.step(1.0f / rate);
}

} // namespace

TEST(PhysicsWorld, TheCrateHasTheMassAndInertiaOfItsBox) {
    PhysicsWorld world;
    const PhysicsBody* crate = world.addDynamicBox(kCrateHalf, {0, 2.1f, 0}, kCrateDensity, kLevel);
    EXPECT_NEAR(crate->getMass(), 211.2f, 1e-3f);
    // A solid box: I = m / 3 (b² + c²) with half extents b, c.
    EXPECT_NEAR(crate->getLocalInertia().x, 211.2f / 3.0f * (4.0f + 4.84f), 0.01f);
    EXPECT_NEAR(crate->getLocalInertia().y, 211.2f / 3.0f * (0.36f + 4.84f), 0.01f);
    EXPECT_NEAR(crate->getLocalInertia().z, 211.2f / 3.0f * (0.36f + 4.0f), 0.01f);
}

class CrateAtRest : public testing::TestWithParam<float> {};

// Set down from 10 cm it lands at 1.4 m/s, below the bounce threshold: it neither bounces nor shifts.
TEST_P(CrateAtRest, FallsTenCentimetresAndStaysFlatWithoutBounceOrDrift) {
    const float rate = GetParam();
    PhysicsWorld world;
    world.addStaticMesh(tiledFloor(), glm::vec3(0), kLevel);
    const PhysicsBody* crate = world.addDynamicBox(kCrateHalf, {-1.0f, 2.1f, 0.3f}, kCrateDensity, kLevel);
    float lowest = crate->getPosition().y;
    float rebound = 0.0f; // metres above the lowest point reached so far
    for (int i = 0; i < static_cast<int>(std::lround(rate)); ++i) {
        world.step(1.0f / rate);
        lowest = std::min(lowest, crate->getPosition().y);
        rebound = std::max(rebound, crate->getPosition().y - lowest);
    }
    // A bounce would rise 3.6 cm (0.84 m/s up); resolving the contact's overlap lifts it a few mm.
    EXPECT_LT(rebound, 0.01f) << "no bounce";
    const glm::vec3 settled = crate->getPosition();
    EXPECT_NEAR(settled.y - kCrateHalf.y, 0.0f, 0.01f) << "underside on the floor";

    simulate(world, 9.0f, rate);
    const glm::vec3 rest = crate->getPosition();
    EXPECT_NEAR(rest.y - kCrateHalf.y, 0.0f, 0.01f);
    // Landing on a floor of many triangles shifts it by a millimetre at most.
    EXPECT_LT(glm::length(glm::vec2(rest.x + 1.0f, rest.z - 0.3f)), 0.002f) << "no drift";
    EXPECT_LT(glm::distance(rest, settled), 0.001f) << "no creep";
    EXPECT_LT(tiltDegrees(*crate), 0.05f);
    EXPECT_LT(glm::length(crate->getLinearVelocity()), 0.01f) << "no jitter";
    EXPECT_TRUE(crate->isSleeping());
}

INSTANTIATE_TEST_SUITE_P(PassesPerSecond, CrateAtRest, testing::Values(3.0f, 20.0f, 60.0f, 144.0f));

// What a click does: an impulse of 100 along a level view moves the 211 kg crate at 100 / 211.2 m/s
// and friction stops it within centimetres, upright. Pushing it over takes far more than one click.
TEST(PhysicsWorld, AClickImpulseNudgesTheCrateACoupleOfCentimetres) {
    PhysicsWorld world;
    world.addStaticMesh(tiledFloor(), glm::vec3(0), kLevel);
    PhysicsBody* crate = world.addDynamicBox(kCrateHalf, {0, 2.1f, 0}, kCrateDensity, kLevel);
    simulate(world, 3.0f, 60.0f);
    const glm::vec3 before = crate->getPosition();
    crate->addImpulse({100.0f, 0.0f, 0.0f});
    EXPECT_NEAR(crate->getLinearVelocity().x, 100.0f / 211.2f, 1e-3f);
    EXPECT_NEAR(glm::length(crate->getAngularVelocity()), 0.0f, 1e-6f) << "no torque";
    simulate(world, 3.0f, 60.0f);
    const float moved = crate->getPosition().x - before.x;
    EXPECT_GT(moved, 0.005f);
    EXPECT_LT(moved, 0.05f);
    EXPECT_LT(tiltDegrees(*crate), 0.5f);
}

TEST(PhysicsWorld, ContactsAverageTheMaterialsOfBothBodies) {
    // Dropped flat from one metre onto a floor with the same restitution 0.6: averaged, the first
    // bounce rises about 0.6² m; Bullet's own product (0.36) would give about 0.13 m.
    PhysicsWorld world;
    world.addStaticMesh(tiledFloor(), glm::vec3(0), kLevel);
    const PhysicsBody* crate = world.addDynamicBox({0.5f, 0.5f, 0.5f}, {0, 1.5f, 0}, kCrateDensity, kLevel);
    bool bounced = false;
    float highest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        world.step(1.0f / 240.0f);
        bounced = bounced || crate->getLinearVelocity().y > 0.0f;
        if (bounced)
            highest = std::max(highest, crate->getPosition().y - 0.5f);
    }
    EXPECT_NEAR(highest, 0.36f, 0.08f);
}

TEST(PhysicsWorld, RaysSeeTheClosestFrontFaceOnly) {
    PhysicsWorld world;
    MeshBuilder floor;
    floor.quad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}); // faces up
    const PhysicsBody* floorBody = world.addStaticMesh(floor.build(), glm::vec3(0, 1, 0), kLevel);
    const PhysicsBody* box = world.addDynamicBox({0.5f, 0.5f, 0.5f}, {3, 5, 0}, kCrateDensity, kLevel);

    const auto down = world.raycast({0, 10, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->body, floorBody);
    EXPECT_NEAR(down->position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(down->distance, 9.0f, 1e-4f);
    EXPECT_EQ(world.raycast({0, -10, 0}, {0, 1, 0}, 100.0f), std::nullopt) << "from behind the face";
    EXPECT_EQ(world.raycast({0, 10, 0}, {0, -1, 0}, 8.5f), std::nullopt) << "beyond the ray's length";

    const auto closest = world.raycast({3, 10, 0}, {0, -1, 0}, 100.0f);
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->body, box);
    EXPECT_NEAR(closest->position.y, 5.5f, 1e-3f);
}

TEST(PhysicsWorld, ARemovedBodyNoLongerBlocksAndWhatRestedOnItFalls) {
    PhysicsWorld world;
    world.addStaticMesh(tiledFloor(), glm::vec3(0), kLevel);
    MeshBuilder platform;
    platform.box({-2, 2, -2}, {2, 3, 2});
    PhysicsBody* shelf = world.addStaticMesh(platform.build(), glm::vec3(0), kLevel);
    const PhysicsBody* box = world.addDynamicBox({0.5f, 0.5f, 0.5f}, {0, 3.5f, 0}, kCrateDensity, kLevel);
    simulate(world, 5.0f, 60.0f);
    EXPECT_NEAR(box->getPosition().y, 3.5f, 0.01f);
    EXPECT_TRUE(box->isSleeping()) << "asleep: only the removal can wake it";

    world.removeBody(shelf);
    world.removeBody(shelf); // a second removal does nothing
    EXPECT_FALSE(shelf->isInWorld());
    EXPECT_EQ(world.raycast({0, 10, 0}, {0, -1, 0}, 100.0f)->body, box);
    simulate(world, 6.0f, 60.0f); // a 2.5 m fall bounces for a while at restitution 0.6
    EXPECT_NEAR(box->getPosition().y, 0.5f, 0.01f);
}

// The player's capsule is a kinematic body: standing still beside the crate it is no reason for the
// crate to stay awake, and wherever it is put, what rested against it notices.
TEST(PhysicsWorld, AStillKinematicBodyLetsWhatTouchesItSleepAndAMovedOneWakesIt) {
    PhysicsWorld world;
    world.addStaticMesh(tiledFloor(), glm::vec3(0), kLevel);
    const PhysicsBody* crate = world.addDynamicBox(kCrateHalf, {0, 2.1f, 0}, kCrateDensity, kLevel);
    // Standing on the floor 1 cm from the crate's east face.
    const glm::vec3 beside(kCrateHalf.x + 0.26f, 0.76f, 0.0f);
    PhysicsBody* capsule = world.addKinematicCapsule(0.25f, 1.0f, beside, kLevel);
    simulate(world, 4.0f, 60.0f);
    EXPECT_TRUE(crate->isSleeping()) << "a still capsule beside it";
    for (int i = 0; i < 60; ++i) {
        world.placeKinematic(capsule, beside);
        world.step(1.0f / 60.0f);
    }
    EXPECT_TRUE(crate->isSleeping()) << "put again where it stands";

    // A box resting on the capsule's top falls once the capsule is elsewhere, however far it went.
    const PhysicsBody* box =
        world.addDynamicBox({0.2f, 0.2f, 0.2f}, {5.0f, 1.75f, 5.0f}, kCrateDensity, kLevel);
    world.placeKinematic(capsule, {5.0f, 0.76f, 5.0f});
    simulate(world, 4.0f, 60.0f);
    ASSERT_NEAR(box->getPosition().y, 1.71f, 0.02f) << "on the capsule";
    ASSERT_TRUE(box->isSleeping());
    world.placeKinematic(capsule, {-5.0f, 0.76f, -5.0f});
    simulate(world, 2.0f, 60.0f);
    EXPECT_NEAR(box->getPosition().y, 0.2f, 0.02f) << "fell to the floor";
}

TEST(PhysicsWorld, StepsOnlyForwardByExactlyTheGivenTime) {
    PhysicsWorld world;
    const PhysicsBody* box = world.addDynamicBox({0.5f, 0.5f, 0.5f}, {0, 100, 0}, kCrateDensity, kLevel);
    world.step(0.0f);
    world.step(-1.0f);
    EXPECT_EQ(box->getPosition().y, 100.0f);
    world.step(0.5f); // 60 sub-steps: free fall of 9.81 / 2 * 0.25 within the integrator's error
    EXPECT_NEAR(box->getLinearVelocity().y, -9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(100.0f - box->getPosition().y, 0.5f * 9.81f * 0.25f, 0.03f);
}

TEST(CollisionMesh, KeepsTrianglesAsGivenAndRefusesBrokenOnes) {
    const auto mesh = CollisionMesh::create(
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1, 3, 4, 5});
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->pointCount(), 6u);
    EXPECT_EQ(mesh->triangleCount(), 2u);
    EXPECT_EQ(mesh->faceNormal(0), glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh->faceNormal(1), glm::vec3(0, -1, 0));
    EXPECT_EQ(mesh->faceNormal(2), glm::vec3(0)); // no such triangle

    testing::internal::CaptureStderr();
    EXPECT_EQ(CollisionMesh::create({}, {}), nullptr);
    EXPECT_EQ(CollisionMesh::create({{0, 0, 0}, {1, 0, 0}}, {0, 1}), nullptr);    // no whole triangle
    EXPECT_EQ(CollisionMesh::create({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}), nullptr); // index past the points
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(3, 'x').replace(0, 3, "") +
                                                          "Failed to cook triangle mesh\n"
                                                          "Failed to cook triangle mesh\n"
                                                          "Failed to cook triangle mesh\n");
}
