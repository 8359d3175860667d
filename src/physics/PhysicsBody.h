#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

class btCollisionShape;
class btRigidBody;
class CollisionMesh;
class PhysicsWorld;

// One rigid body of the physics world: static (a level mesh), dynamic (the crate) or kinematic (the
// character controller's capsule). World space is metres, y up.
//
// Ownership: created and owned by PhysicsWorld; the pointer stays valid for the world's lifetime, also
// after the body has been removed from the simulation.
class PhysicsBody {
  public:
    enum class Kind { Static, Dynamic, Kinematic };

    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    Kind getKind() const { return kind; }

    // The name is kept as a pointer, not copied: pass text that lives as long as the body (a literal).
    void setName(const char* text) { name = text; }
    const char* getName() const { return name; }

    glm::vec3 getPosition() const;
    glm::quat getRotation() const;
    // Translation by the position times the rotation: the model matrix that draws the body.
    glm::mat4 getPoseMatrix() const;

    glm::vec3 getLinearVelocity() const;
    glm::vec3 getAngularVelocity() const;
    // Kilograms; 0 for static and kinematic bodies.
    float getMass() const;
    // Principal moments of inertia about the centre of mass, kg m².
    glm::vec3 getLocalInertia() const;

    // A change of momentum (kg m/s) at the centre of mass: no torque. Wakes the body. Does nothing on a
    // static or kinematic body.
    void addImpulse(const glm::vec3& impulse);

    bool isInWorld() const { return inWorld; }
    bool isSleeping() const;

    btRigidBody* getRigidBody() const { return body.get(); }
    // The triangle mesh of a static mesh body, else null.
    const CollisionMesh* getMesh() const { return mesh.get(); }

  private:
    friend class PhysicsWorld;
    PhysicsBody(Kind kind, std::unique_ptr<btCollisionShape> ownShape, std::shared_ptr<CollisionMesh> mesh,
                std::unique_ptr<btRigidBody> body);

    Kind kind;
    std::unique_ptr<btCollisionShape> ownShape; // null for mesh bodies, whose shape the mesh holds
    std::shared_ptr<CollisionMesh> mesh;
    std::unique_ptr<btRigidBody> body;
    const char* name = nullptr;
    bool inWorld = true;
};
