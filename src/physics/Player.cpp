/*
 * Drives a capsule character controller built from the Player constants. Each move sets horizontal
 * velocity from the walk direction, may start a jump, and turns velocity and gravity into one
 * exact displacement for the controller. The controller's downward-collision flag then sets
 * onGround, the airborne timer and any landing. teleport leaves onGround false and the timer at
 * kNeverOnGround, so no jump can start until a later move reports ground.
 */
#include "physics/Player.h"

#include "physics/PhysicsWorld.h"

namespace {

CapsuleControllerDesc playerCapsule(const glm::vec3& start, const PhysicsMaterial& material) {
    CapsuleControllerDesc desc;
    desc.position = glm::dvec3(start);
    desc.radius = Player::kRadius;
    desc.height = Player::kHeight;
    desc.contactOffset = 0.01f;
    desc.stepOffset = 0.1f;
    desc.slopeLimit = 0.707f; // cos 45°
    desc.material = material;
    return desc;
}

} // namespace

Player::Player(PhysicsWorld& world, const glm::vec3& start, const PhysicsMaterial& material)
    : controller(std::make_unique<CharacterController>(world, playerCapsule(start, material))) {}

PlayerStep Player::move(float deltaTime, const glm::vec3& walk, bool jump) {
    velocity.x = walk.x * kMoveSpeed;
    velocity.z = walk.z * kMoveSpeed;

    PlayerStep step;
    // airborne counts seconds since the last grounded move: walked off an edge 0.05 s ago gives
    // 0.05 ≤ 0.1, so a jump may start; kNeverOnGround (1e30) never passes.
    const bool grounded = onGround || airborne <= kJumpGrace;
    if (jump && !isJumping && grounded) {
        isJumping = true;
        velocity.y = kJumpSpeed;
        step.jumped = true;
    }
    // Under constant gravity the height changes by v dt - g dt² / 2 over the pass, exactly, whatever
    // dt is: a jump rises v² / 2g and a fall takes the same time at 3 passes per second as at 240.
    glm::vec3 displacement = velocity * deltaTime;
    displacement.y -= 0.5f * kGravity * deltaTime * deltaTime;
    velocity.y -= kGravity * deltaTime;

    // Read after this pass's gravity and before landing zeroes it, so landingSpeed is the speed at
    // the end of the falling pass.
    const float fallSpeed = -velocity.y;
    step.flags = controller->move(displacement, kMinMoveDistance, deltaTime);
    const bool wasOnGround = onGround;
    onGround = (step.flags & kCollisionDown) != 0;
    // Reset to 0 on ground, so the jump grace window is measured from the last grounded pass.
    airborne = onGround ? 0.0f : airborne + deltaTime;
    if (onGround) {
        velocity.y = 0.0f;
        isJumping = false;
        // Landing is reported only on the pass that goes from air to ground, not on every grounded
        // pass.
        if (!wasOnGround) {
            step.landed = true;
            step.landingSpeed = fallSpeed;
        }
    }
    return step;
}

void Player::stop() {
    velocity = glm::vec3(0.0f);
}

void Player::teleport(const glm::vec3& position) {
    controller->setPosition(glm::dvec3(position));
    stop();
    // Together with airborne = kNeverOnGround, this blocks jumps until a move ends on the ground.
    onGround = false;
    airborne = kNeverOnGround;
}

glm::vec3 Player::getPosition() const {
    return glm::vec3(controller->getPosition());
}
