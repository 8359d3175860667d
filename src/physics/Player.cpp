#include "physics/Player.h"

#include "physics/PhysicsWorld.h"

#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

CapsuleControllerDesc playerCapsule(const glm::mat4& startTransform) {
    CapsuleControllerDesc desc;
    desc.position = glm::dvec3(glm::vec3(startTransform[3]));
    desc.radius = 0.25f;
    desc.height = 1.0f;
    desc.contactOffset = 0.01f;
    desc.stepOffset = 0.1f;
    desc.slopeLimit = 0.707f;
    desc.material = PhysicsMaterial{0.5f, 0.5f, 0.6f};
    return desc;
}

} // namespace

Player::Player(PhysicsWorld& world, const glm::mat4& startTransform, const GeometryData& body,
               std::shared_ptr<Material> material, GLFWwindow* window)
    : modelMatrix(startTransform), window(window),
      controller(std::make_unique<CharacterController>(world, playerCapsule(startTransform))) {
    keys = [this](int key) { return this->window && glfwGetKey(this->window, key) == GLFW_PRESS; };
    if (material)
        drawable = std::make_unique<Geometry>(startTransform, body, std::move(material));
    syncFromController();
}

void Player::move(float deltaTime, const glm::vec3& forward, const glm::vec3& right) {
    glm::vec3 moveDir(0.0f);
    if (keys(GLFW_KEY_W))
        moveDir += forward;
    if (keys(GLFW_KEY_S))
        moveDir -= forward;
    if (keys(GLFW_KEY_A))
        moveDir -= right;
    if (keys(GLFW_KEY_D))
        moveDir += right;
    moveDir.y = 0.0f;
    // Looking almost straight up or down leaves a short but usable horizontal direction.
    if (glm::length(moveDir) > 0.01f)
        moveDir = glm::normalize(moveDir);
    velocity.x = moveDir.x * moveSpeed;
    velocity.z = moveDir.z * moveSpeed;

    if (keys(GLFW_KEY_SPACE) && !isJumping) {
        isJumping = true;
        velocity.y = jumpSpeed;
    }
    applyGravity(deltaTime);

    const unsigned flags = controller->move(velocity * deltaTime, kMinMoveDistance, deltaTime);
    if (flags & kCollisionDown) {
        velocity.y = 0.0f;
        isJumping = false;
    }
    syncFromController();
}

void Player::stop() {
    velocity = glm::vec3(0.0f);
}

void Player::teleport(const glm::vec3& position) {
    if (!controller)
        return;
    controller->setPosition(glm::dvec3(position));
    stop();
    syncFromController();
}

glm::vec3 Player::getPosition() const {
    return glm::vec3(modelMatrix * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void Player::applyGravity(float deltaTime) {
    velocity.y -= kGravity * deltaTime;
}

void Player::syncFromController() {
    modelMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(controller->getPosition()));
    if (drawable)
        drawable->setModelMatrix(modelMatrix);
}
