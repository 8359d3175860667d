#pragma once

#include "framework/Geometry.h"
#include "framework/GeometryData.h"
#include "framework/Material.h"
#include "physics/CharacterController.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>

struct GLFWwindow;

// The player's body: a capsule character controller (radius 0.25 m, 1 m between the sphere centres)
// that walks with W/A/S/D relative to the camera at 10 m/s, jumps with space at 10 m/s upwards and
// falls under its own gravity of 30 m/s² (a jump rises about 1.67 m). Its position is the capsule
// centre in world space; the eye belongs one metre above it.
//
// The keys are read through a KeySource: by default glfwGetKey on the window, so tests and tools can
// drive the player without a window. The drawable body (a cylinder of the given geometry and
// material) exists only when a material is given, which needs a current OpenGL context; the game
// never draws it, but it always stands where the capsule is.
//
// Ownership: owns its controller and drawable; the physics world must outlive the player.
class Player {
  public:
    using KeySource = std::function<bool(int glfwKey)>; // true while the key is held

    static constexpr float kGravity = 30.0f;         // m/s², the player's own, not the world's
    static constexpr float kMoveSpeed = 10.0f;       // m/s
    static constexpr float kJumpSpeed = 10.0f;       // m/s
    static constexpr float kMinMoveDistance = 0.01f; // metres

    // `startTransform`'s translation is the first capsule centre.
    Player(PhysicsWorld& world, const glm::mat4& startTransform, const GeometryData& body,
           std::shared_ptr<Material> material, GLFWwindow* window);

    void setKeySource(KeySource source) { keys = std::move(source); }

    // One frame: keys to horizontal velocity along `forward` (its horizontal part) and `right`, a jump
    // when space is held and no jump is under way, gravity, then the controller's move. Landing on
    // walkable ground ends a jump and the fall.
    void move(float deltaTime, const glm::vec3& forward, const glm::vec3& right);
    // Forgets all velocity; the player stays where it is until the next move.
    void stop();
    // Puts the capsule centre at `position` and forgets all velocity.
    void teleport(const glm::vec3& position);
    // The capsule centre after the last move or teleport.
    glm::vec3 getPosition() const;

    glm::vec3 getVelocity() const { return velocity; }
    bool getIsJumping() const { return isJumping; }
    CharacterController& getController() { return *controller; }
    const glm::mat4& getModelMatrix() const { return modelMatrix; }

  private:
    void applyGravity(float deltaTime);
    void syncFromController();

    glm::mat4 modelMatrix;
    GLFWwindow* window;
    KeySource keys;
    std::unique_ptr<CharacterController> controller;
    std::unique_ptr<Geometry> drawable;
    glm::vec3 velocity{0.0f};
    float moveSpeed = kMoveSpeed;
    float jumpSpeed = kJumpSpeed;
    bool isJumping = false;
};
