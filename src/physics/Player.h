#pragma once

#include "physics/CharacterController.h"
#include "physics/PhysicsMaterial.h"

#include <glm/glm.hpp>

#include <memory>

class PhysicsWorld;

// What one Player::move did.
struct PlayerStep {
    unsigned flags = 0;        // the controller's CollisionFlag bits
    bool jumped = false;       // a jump started in this move
    bool landed = false;       // on walkable ground again after being in the air
    float landingSpeed = 0.0f; // downward speed (m/s) just before landing
};

// The player's body: a capsule character controller (radius 0.25 m, 1 m between the sphere centres)
// that walks at 10 m/s in the direction the game hands it, jumps at 10 m/s upwards and falls under its
// own gravity of 30 m/s². The fall is integrated exactly over each pass, so a jump rises 1.67 m and
// lasts 2/3 s at every frame rate. Its position is the capsule centre in world space; the eye belongs
// one metre above it. It knows nothing of keys or windows: the game turns the
// player's input into a walking direction and a jump request.
//
// Ownership: owns its controller; the physics world must outlive the player.
class Player {
  public:
    static constexpr float kRadius = 0.25f;          // metres, of the capsule's end spheres
    static constexpr float kHeight = 1.0f;           // metres between the sphere centres
    static constexpr float kGravity = 30.0f;         // m/s², the player's own, not the world's
    static constexpr float kMoveSpeed = 10.0f;       // m/s
    static constexpr float kJumpSpeed = 10.0f;       // m/s
    static constexpr float kMinMoveDistance = 0.01f; // metres
    // Seconds after walking off an edge in which a jump may still start, as players expect of a
    // ledge: the press a moment late is not lost. A jump's own fall grants none.
    static constexpr float kJumpGrace = 0.1f;

    // `start` is the first capsule centre; `material` the capsule's surface.
    Player(PhysicsWorld& world, const glm::vec3& start, const PhysicsMaterial& material);

    // One pass: `walk` is the horizontal walking direction in world space, its length the share of
    // full speed (0 to 1; its y is ignored). A jump starts when `jump` is held, no jump is under way
    // and the player stands on the ground or walked off it at most kJumpGrace ago: never in a fall
    // (not after a teleport, nor in the first drop at the start). Then the pass's move under gravity;
    // landing on the ground ends a jump and the fall.
    PlayerStep move(float deltaTime, const glm::vec3& walk, bool jump);
    // Forgets all velocity; the player stays where it is until the next move.
    void stop();
    // Puts the capsule centre at `position` and forgets all velocity; the player is in the air there
    // and may jump only once it has landed.
    void teleport(const glm::vec3& position);
    // The capsule centre after the last move or teleport.
    glm::vec3 getPosition() const;

    glm::vec3 getVelocity() const { return velocity; }
    bool getIsJumping() const { return isJumping; }
    // Whether the last move ended on walkable ground.
    bool isOnGround() const { return onGround; }
    CharacterController& getController() { return *controller; }
    const CharacterController& getController() const { return *controller; }

  private:
    std::unique_ptr<CharacterController> controller;
    glm::vec3 velocity{0.0f};
    bool isJumping = false;
    bool onGround = false;
    float airborne = kNeverOnGround; // seconds since the last move that ended on the ground

    static constexpr float kNeverOnGround = 1e30f;
};
