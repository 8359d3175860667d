// The player's capsule on small hand-made meshes: standing, walls, steps, slopes, jumps, falls, overlap
// recovery, thin walls at a slow frame rate and low ceilings. Each pass is the game's own movement
// (PassMovement, as GameSession::update runs it) of the real Player, with the walk and the jump a
// player's input would give, turned into a walking direction by the game's walkDirection; so the
// capsule moves exactly as in the game.

#include "../support/TestMeshes.h"
#include "game/FrameInput.h"
#include "game/PassMovement.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "physics/Player.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float kStandingCentre = 0.76f; // on a floor at y = 0: half height 0.75 plus the 1 cm skin
const glm::vec3 kForwardX(1.0f, 0.0f, 0.0f);

// A player's input over a pass: the walk as FrameInput::walk (x right, y forward) and the jump held.
FrameInput keys(glm::vec2 walk, bool jump = false) {
    FrameInput input;
    input.walk = walk;
    input.jump = jump;
    return input;
}
const FrameInput kNothing;
const FrameInput kForward = keys({0.0f, 1.0f});
const FrameInput kJump = keys({0.0f, 0.0f}, true);

struct Rig {
    PhysicsWorld world;
    std::unique_ptr<Player> player;
    FrameInput held;

    Rig(const MeshBuilder& level, glm::vec3 start) {
        world.addStaticMesh(level.build(), glm::vec3(0.0f), PhysicsMaterial{});
        player = std::make_unique<Player>(world, start, PhysicsMaterial{});
    }

    // One pass of `dt` seconds with the input held now, the view level and looking along `forward`.
    // Returns whether the player landed in it.
    bool pass(float dt, const glm::vec3& forward = kForwardX) {
        bool landed = false;
        PassMovement::run(world, *player, dt, walkDirection(held.walk, forward), held.jump, true,
                          [&landed](const MoveStep& step) {
                              landed = landed || step.moved.landed;
                              return true;
                          });
        return landed;
    }

    // Runs the player for `seconds` at `rate` passes per second with `input` held.
    void run(float seconds, float rate, const FrameInput& input, glm::vec3 forward = kForwardX) {
        held = input;
        const float dt = 1.0f / rate;
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            pass(dt, forward);
    }
    glm::vec3 at() const { return player->getPosition(); }
};

MeshBuilder floorOnly() {
    MeshBuilder level;
    level.box({-20, -1, -20}, {20, 0, 20});
    return level;
}

} // namespace

TEST(CharacterController, StandsOnTheFloorAndReportsIt) {
    Rig rig(floorOnly(), {0, 2, 0});
    EXPECT_EQ(rig.at(), glm::vec3(0, 2, 0)); // nothing moves it before the first pass
    rig.run(1.0f, 60.0f, kNothing);
    EXPECT_NEAR(rig.at().y, kStandingCentre, 0.005f);
    const unsigned flags = rig.player->getController().move({0.0f, -0.005f, 0.0f}, 0.01f, 1.0f / 60.0f);
    EXPECT_TRUE(flags & kCollisionDown);
    EXPECT_FALSE(rig.player->getIsJumping());
    EXPECT_NEAR(rig.at().y, kStandingCentre, 0.005f);
}

TEST(CharacterController, WalksAtTenMetresASecondInEveryDirection) {
    Rig rig(floorOnly(), {0, kStandingCentre, 0});
    rig.run(1.0f, 60.0f, kNothing);
    EXPECT_NEAR(rig.at().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rig.at().z, 0.0f, 1e-3f);
    rig.run(1.0f, 60.0f, keys({1.0f, 1.0f}));                                  // forward and right held
    EXPECT_NEAR(glm::length(glm::vec2(rig.at().x, rig.at().z)), 10.0f, 0.05f); // diagonal, not 14.1
    EXPECT_NEAR(rig.at().x, rig.at().z, 0.05f);
    EXPECT_NEAR(rig.at().y, kStandingCentre, 0.005f);
}

TEST(CharacterController, SlidesAlongAWallItWalksInto) {
    MeshBuilder level = floorOnly();
    level.box({2, 0, -20}, {3, 3, 20}); // a wall across +x
    Rig rig(level, {0, kStandingCentre, 0});
    // 45 degrees into the wall: the x part stops at the wall, the z part carries on.
    rig.run(1.0f, 60.0f, kForward, glm::normalize(glm::vec3(1, 0, 1)));
    EXPECT_NEAR(rig.at().x, 2.0f - 0.25f - 0.01f, 0.01f);
    EXPECT_GT(rig.at().z, 5.0f);
    EXPECT_NEAR(rig.at().y, kStandingCentre, 0.01f);
}

// Steps, slopes and ceilings, walking along +x for two seconds at 60 and at 5 passes per second.
struct ClimbCase {
    const char* name;
    float ledge;       // height of a ledge at x > 2 (0 for none)
    float rampDegrees; // a ramp from x = 2 (0 for none)
    bool climbs;       // whether the capsule ends up past x = 4
};

class Climbing : public testing::TestWithParam<std::tuple<ClimbCase, float>> {};

TEST_P(Climbing, StepsLowEdgesAndWalkableSlopesOnly) {
    const auto [c, rate] = GetParam();
    MeshBuilder level = floorOnly();
    if (c.ledge > 0.0f)
        level.box({2, 0, -3}, {12, c.ledge, 3});
    if (c.rampDegrees > 0.0f)
        level.ramp(2.0f, 1.5f, c.rampDegrees, -3.0f, 3.0f, 8.0f);
    Rig rig(level, {0, kStandingCentre, 0});
    rig.run(2.0f, rate, kForward);
    if (c.climbs) {
        EXPECT_GT(rig.at().x, 4.0f) << c.name;
    } else {
        EXPECT_LT(rig.at().x, 2.0f) << c.name;
        EXPECT_NEAR(rig.at().y, kStandingCentre, 0.02f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Climbing,
                         testing::Combine(testing::Values(ClimbCase{"0.08 m ledge", 0.08f, 0.0f, true},
                                                          ClimbCase{"0.1 m ledge", 0.1f, 0.0f, true},
                                                          ClimbCase{"0.15 m ledge", 0.15f, 0.0f, false},
                                                          ClimbCase{"0.5 m ledge", 0.5f, 0.0f, false},
                                                          ClimbCase{"30 degree ramp", 0.0f, 30.0f, true},
                                                          ClimbCase{"50 degree ramp", 0.0f, 50.0f, false}),
                                          testing::Values(60.0f, 5.0f)));

TEST(CharacterController, SlidesDownASlopeTooSteepToStandOn) {
    MeshBuilder level = floorOnly();
    level.ramp(2.0f, 3.0f, 50.0f, -3.0f, 3.0f, 2.0f);
    // Dropped onto the middle of the slope, the capsule does not stay there: it ends at its foot.
    Rig rig(level, {3.5f, 3.5f, 0});
    rig.run(3.0f, 60.0f, kNothing);
    EXPECT_LT(rig.at().x, 2.0f);
    EXPECT_NEAR(rig.at().y, kStandingCentre, 0.02f);
}

// Dropped into a narrow V of two faces too steep to stand on, the capsule slides down one onto the
// other and is held there: it stands, its fall ends with a landing, and it does not rest in place
// while its fall speed grows (as it did beside the tipped crate's raised edge).
TEST(CharacterController, ACapsuleWedgedBetweenSteepFacesStands) {
    MeshBuilder groove;
    // Each face rises 1.5 m over 0.5 m (72 degrees), facing into the groove.
    groove.quad({0, 0, -3}, {-0.5f, 1.5f, -3}, {-0.5f, 1.5f, 3}, {0, 0, 3});
    groove.quad({0, 0, -3}, {0, 0, 3}, {0.5f, 1.5f, 3}, {0.5f, 1.5f, -3});
    Rig rig(groove, {0.0f, 2.5f, 0.0f});
    bool landed = false;
    for (int i = 0; i < 60; ++i)
        landed = rig.pass(1.0f / 60.0f) || landed;
    const glm::vec3 restingAt = rig.at();
    EXPECT_TRUE(landed);
    EXPECT_TRUE(rig.player->isOnGround());
    EXPECT_EQ(rig.player->getVelocity().y, 0.0f);
    rig.run(0.5f, 60.0f, kNothing);
    EXPECT_NEAR(glm::distance(rig.at(), restingAt), 0.0f, 1e-3f) << "it stays where it is held";
    EXPECT_TRUE(rig.player->isOnGround());
}

// A jump and a fall follow the same parabola at every frame rate: the heights a pass ends at lie on
// it, the jump's apex is v² / 2g = 1.67 m and it lands after 2v / g = 2/3 s; a fall from 10 m lands
// after sqrt(2h / g) = 0.82 s. From 60 passes a second up a pass is one move, whose fall is integrated
// exactly; below, the pass's steps carry the same parabola on. (Before the fall was integrated
// exactly, the apex was 1.58 m at 60 passes per second, 0.80 m at 5 and 0 at 3.)
class PlayerJumpAtEveryRate : public testing::TestWithParam<float> {};

TEST_P(PlayerJumpAtEveryRate, RisesAndFallsOnTheSameParabola) {
    const float rate = GetParam();
    const float dt = 1.0f / rate;
    const float g = Player::kGravity;
    const float v = Player::kJumpSpeed;
    const float apex = v * v / (2.0f * g);
    const auto parabola = [&](float t) { return v * t - 0.5f * g * t * t; };

    Rig rig(floorOnly(), {0, kStandingCentre, 0});
    rig.run(1.0f, rate, kNothing);
    ASSERT_NEAR(rig.at().y, kStandingCentre, 0.005f);
    rig.held = kJump;
    float highest = 0.0f;        // the highest height a pass ended at
    float trajectoryApex = 0.0f; // where the path between passes peaks
    float landedAfter = -1.0f;
    for (int pass = 1; pass <= static_cast<int>(std::ceil(2.0f * rate)); ++pass) {
        const float heightBefore = rig.at().y - kStandingCentre;
        const float rising = pass == 1 ? v : rig.player->getVelocity().y;
        rig.pass(dt);
        rig.held = kNothing; // released after the first pass: one jump
        const float t = static_cast<float>(pass) * dt;
        const float height = rig.at().y - kStandingCentre;
        highest = std::max(highest, height);
        if (rising > 0.0f)
            trajectoryApex = std::max(trajectoryApex, heightBefore + rising * rising / (2.0f * g));
        if (landedAfter < 0.0f && !rig.player->getIsJumping()) {
            landedAfter = t;
            continue;
        }
        if (landedAfter < 0.0f) {
            EXPECT_NEAR(height, parabola(t), 0.01f) << "pass " << pass;
        }
    }
    EXPECT_NEAR(trajectoryApex, apex, 0.05f);
    EXPECT_LE(highest, apex + 0.01f);
    EXPECT_GE(highest, apex - 0.125f * g * dt * dt - 0.01f) << "a pass ends within half a pass of the apex";
    EXPECT_NEAR(landedAfter, 2.0f * v / g, dt + 1e-3f);
    EXPECT_NEAR(rig.at().y, kStandingCentre, 0.01f);

    Rig fall(floorOnly(), {0, kStandingCentre + 10.0f, 0});
    float touchedAfter = -1.0f;
    for (int pass = 1; pass <= static_cast<int>(std::ceil(2.0f * rate)) && touchedAfter < 0.0f; ++pass) {
        fall.pass(dt);
        const float t = static_cast<float>(pass) * dt;
        if (fall.player->isOnGround()) {
            touchedAfter = t;
        } else {
            EXPECT_NEAR(fall.at().y - kStandingCentre, 10.0f - 0.5f * g * t * t, 0.01f) << "pass " << pass;
        }
    }
    EXPECT_NEAR(touchedAfter, std::sqrt(2.0f * 10.0f / g), dt + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PassesPerSecond, PlayerJumpAtEveryRate,
                         testing::Values(3.0f, 5.0f, 20.0f, 60.0f, 144.0f, 240.0f),
                         [](const testing::TestParamInfo<float>& info) {
                             return "At" + std::to_string(static_cast<int>(info.param)) + "Hz";
                         });

TEST(CharacterController, ACapsuleStartedInsideAWallIsPushedOut) {
    MeshBuilder level = floorOnly();
    level.box({2, 0, -5}, {4, 3, 5});
    Rig rig(level, {2.1f, kStandingCentre, 0}); // 0.35 m into the wall's west face
    rig.run(0.5f, 60.0f, kNothing);
    EXPECT_LE(rig.at().x, 2.0f - 0.25f + 1e-3f);
    EXPECT_NEAR(rig.at().y, kStandingCentre, 0.02f);
}

TEST(CharacterController, DoesNotTunnelThroughAThinWallAtASlowFrameRate) {
    MeshBuilder level = floorOnly();
    level.box({2, 0, -5}, {2.05f, 3, 5}); // 5 cm thick
    Rig rig(level, {0, kStandingCentre, 0});
    rig.run(2.1f, 1.0f / 0.35f, kForward); // 3.5 m a pass
    EXPECT_LT(rig.at().x, 2.0f - 0.25f + 1e-3f);
    // The controller alone, in moves of 3.5 m each, stops at the wall as well.
    Rig alone(level, {0, kStandingCentre, 0});
    for (int move = 0; move < 6; ++move)
        alone.player->move(0.35f, kForwardX, false);
    EXPECT_LT(alone.at().x, 2.0f - 0.25f + 1e-3f);
}

TEST(CharacterController, ALowCeilingStopsTheStepLiftAndTheJump) {
    MeshBuilder level = floorOnly();
    level.box({-20, 1.56f, -20}, {20, 2, 20}); // 5 cm above the standing capsule's top
    Rig rig(level, {0, kStandingCentre, 0});
    rig.run(1.0f, 60.0f, keys({0.0f, 1.0f}, true));
    EXPECT_GT(rig.at().x, 4.0f); // walks on underneath
    EXPECT_LT(rig.at().y + 0.75f, 1.56f);
    EXPECT_GE(rig.at().y, kStandingCentre - 0.005f);
}

TEST(CharacterController, StopKeepsItStillAndTeleportForgetsTheFall) {
    Rig rig(floorOnly(), {0, 50, 0});
    rig.run(1.0f, 60.0f, kNothing);
    EXPECT_LT(rig.player->getVelocity().y, -20.0f);
    rig.player->teleport({1, 20, 1});
    EXPECT_EQ(rig.player->getVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(rig.at(), glm::vec3(1, 20, 1));
    rig.player->stop();
    rig.world.step(0.5f);
    EXPECT_EQ(rig.at(), glm::vec3(1, 20, 1)); // stop makes no move, not even under gravity
}

TEST(CharacterController, StopsAtTheCrateWithoutPushingItAndTheCrateRestsAgainstIt) {
    Rig rig(floorOnly(), {0, kStandingCentre, 0});
    PhysicsBody* crate = rig.world.addDynamicBox({0.6f, 2.0f, 2.2f}, {3, 2.0f, 0}, 10.0f, PhysicsMaterial{});
    rig.run(1.0f, 60.0f, kNothing);
    const glm::vec3 crateBefore = crate->getPosition();
    rig.run(2.0f, 60.0f, kForward);
    EXPECT_NEAR(rig.at().x, 3.0f - 0.6f - 0.25f - 0.01f, 0.01f);
    EXPECT_LT(glm::distance(crate->getPosition(), crateBefore), 0.001f);
    EXPECT_EQ(rig.world.raycast({0, 1, 0}, {1, 0, 0}, 10.0f)->body, rig.player->getController().getBody())
        << "rays hit the capsule";
}
