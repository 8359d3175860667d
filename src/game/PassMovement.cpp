#include "game/PassMovement.h"

#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

// Example: 0.05 s gives ceil(2.5 - 0.0001) = 3 steps; 0.001 s is clamped up to 1 step.
int PassMovement::stepsIn(float deltaTime) {
    // The small allowance keeps a pass of exactly n steps' length (up to rounding) at n steps.
    return static_cast<int>(
        std::clamp(std::ceil(deltaTime / kMaxStep - 1e-4f), 1.0f, static_cast<float>(kMaxSteps)));
}

void PassMovement::run(PhysicsWorld& world, Player& player, float deltaTime, const glm::vec3& walk, bool jump,
                       bool mayMove, const AfterStep& afterStep) {
    // Each step gets the same share: 0.05 s in 3 steps is 0.01667 s each.
    const int steps = stepsIn(deltaTime);
    const float step = deltaTime / static_cast<float>(steps);
    bool moving = mayMove;
    for (int i = 0; i < steps; ++i) {
        world.step(step);
        // Once afterStep has returned false, the world keeps stepping for the rest of the pass
        // while the player is only stopped.
        if (!moving) {
            player.stop();
            continue;
        }
        MoveStep done;
        // The start and the ground flag are read before the move, so afterStep sees both ends of
        // this one step.
        done.from = player.getPosition();
        done.wasOnGround = player.isOnGround();
        done.moved = player.move(step, walk, jump);
        done.to = player.getPosition();
        moving = afterStep(done);
    }
}
