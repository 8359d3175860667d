/*
 * Reads a body's pose, velocities and mass properties out of its Bullet rigid body, turning Bullet
 * vectors and quaternions into glm ones, and applies impulses to dynamic bodies only.
 */
#include "physics/PhysicsBody.h"

#include "physics/CollisionMesh.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <glm/gtc/matrix_transform.hpp>

PhysicsBody::PhysicsBody(Kind kind, std::unique_ptr<btCollisionShape> ownShape,
                         std::shared_ptr<CollisionMesh> mesh, std::unique_ptr<btRigidBody> body)
    : kind(kind), ownShape(std::move(ownShape)), mesh(std::move(mesh)), body(std::move(body)) {}

PhysicsBody::~PhysicsBody() = default;

glm::vec3 PhysicsBody::getPosition() const {
    const btVector3& p = body->getWorldTransform().getOrigin();
    return glm::vec3(p.x(), p.y(), p.z());
}

glm::quat PhysicsBody::getRotation() const {
    const btQuaternion q = body->getWorldTransform().getRotation();
    // glm::quat takes w first while Bullet names x, y, z, w, so the parts are passed by name to
    // keep them in order.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

glm::mat4 PhysicsBody::getPoseMatrix() const {
    // The rotation is applied first, then the translation: a mesh vertex v is drawn at position +
    // R v.
    return glm::translate(glm::mat4(1.0f), getPosition()) * glm::mat4_cast(getRotation());
}

glm::vec3 PhysicsBody::getLinearVelocity() const {
    const btVector3& v = body->getLinearVelocity();
    return glm::vec3(v.x(), v.y(), v.z());
}

glm::vec3 PhysicsBody::getAngularVelocity() const {
    const btVector3& v = body->getAngularVelocity();
    return glm::vec3(v.x(), v.y(), v.z());
}

float PhysicsBody::getMass() const {
    const btScalar inverse = body->getInvMass();
    // Bullet keeps the inverse mass, with 0 for an immovable body, reported here as mass 0 rather
    // than divided by.
    return inverse > 0.0f ? 1.0f / inverse : 0.0f;
}

glm::vec3 PhysicsBody::getLocalInertia() const {
    const btVector3& inverse = body->getInvInertiaDiagLocal();
    auto invert = [](btScalar v) { return v > 0.0f ? 1.0f / v : 0.0f; };
    return glm::vec3(invert(inverse.x()), invert(inverse.y()), invert(inverse.z()));
}

void PhysicsBody::addImpulse(const glm::vec3& impulse) {
    if (kind != Kind::Dynamic)
        return;
    // The body is woken before the impulse so that a sleeping crate moves on the next step.
    body->activate(true);
    body->applyCentralImpulse(btVector3(impulse.x, impulse.y, impulse.z));
}

bool PhysicsBody::isSleeping() const {
    return body->getActivationState() == ISLAND_SLEEPING;
}
