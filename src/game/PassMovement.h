#pragma once

#include "physics/Player.h"

#include <glm/glm.hpp>

#include <functional>

class PhysicsWorld;

// What one step of a pass's movement did to the player.
struct MoveStep {
    PlayerStep moved;
    glm::vec3 from{0.0f};     // capsule centre before the move, world space (metres)
    glm::vec3 to{0.0f};       // capsule centre after it
    bool wasOnGround = false; // whether the previous move had ended on the ground
};

// The movement part of a pass, as every run of the game makes it (GameSession::update, and the
// controller's tests on their own small worlds): the pass is cut into equal steps of at most kMaxStep
// seconds, so that a long pass (a hitch, a slow machine) carries the player over nothing a normal
// frame would not; in each step the physics world steps first (the crate, the door) and the player
// then moves on it. Once the player may move no further in the pass, the world steps on and the
// player holds still (Player::stop) for the rest of it.
class PassMovement {
  public:
    // Seconds: the longest step. At walking speed 0.2 m, less than any gap or pit in the level is
    // wide; a 60 Hz frame, with its jitter, is one step.
    static constexpr float kMaxStep = 0.02f;
    // Steps in one pass at most (a minute of play): a pass longer than that (a machine woken from
    // sleep) moves in longer steps rather than stalling the game for as long again.
    static constexpr int kMaxSteps = 3000;

    // Called after each move with what it did; returns whether the player may move on in this pass.
    using AfterStep = std::function<bool(const MoveStep&)>;

    // How many equal steps a pass of `deltaTime` seconds (positive and finite) moves in.
    static int stepsIn(float deltaTime);

    // Moves `player` in `world` through a pass of `deltaTime` seconds (positive and finite): `walk` is
    // the horizontal walking direction (world space, length the share of full speed), `jump` whether
    // the jump is held. With `mayMove` false (the game is over) the player holds still for the whole
    // pass. `afterStep` sees every move as it happens and may end the player's moving (a trap reset,
    // the exit reached).
    static void run(PhysicsWorld& world, Player& player, float deltaTime, const glm::vec3& walk, bool jump,
                    bool mayMove, const AfterStep& afterStep);
};
