#pragma once

#include "physics/PhysicsMaterial.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btVector3;
class CollisionMesh;
class PhysicsBody;

// The closest surface a ray reached.
struct RayHit {
    glm::vec3 position; // world space
    glm::vec3 normal;   // unit, facing the ray's origin
    float distance;     // from the ray's origin, metres
    PhysicsBody* body;
};

// The one physics world of a run, on Bullet: gravity (0, -9.81, 0) m/s², rigid bodies, ray casts and
// the sweeps the character controller is built on. One world unit is one metre.
//
// Guarantees: step(dt) advances the simulation by exactly dt, in equal sub-steps of at most 1/120 s,
// so stacking and resting contacts behave the same from 3 to 200 calls per second. Friction and
// restitution of a contact are the averages of the two bodies' values; contacts closing slower than
// kBounceThreshold do not bounce (a crate set down from 10 cm lands at 1.4 m/s and stays). Main thread
// only; nothing runs between calls.
//
// Ownership: owns every body it created until it is destroyed; body pointers stay valid until then,
// removed bodies included. Meshes are shared with the bodies built on them.
class PhysicsWorld {
  public:
    static constexpr float kGravity = 9.81f;            // m/s², downwards
    static constexpr float kMaxSubStep = 1.0f / 120.0f; // seconds
    static constexpr float kBounceThreshold = 2.0f;     // m/s of closing speed

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A static body of one triangle-mesh shape at `position` (no rotation, scale 1).
    PhysicsBody* addStaticMesh(std::shared_ptr<CollisionMesh> mesh, const glm::vec3& position,
                               const PhysicsMaterial& material);

    // A dynamic box (half extents in metres) at `position`, with the mass and inertia of a solid box of
    // `density` kg/m³.
    PhysicsBody* addDynamicBox(const glm::vec3& halfExtents, const glm::vec3& position, float density,
                               const PhysicsMaterial& material);

    // A kinematic capsule along y (radius, distance between the sphere centres) whose pose only the
    // caller changes, with PhysicsWorld::placeKinematic. Dynamic bodies rest against it and rays hit it.
    PhysicsBody* addKinematicCapsule(float radius, float height, const glm::vec3& position,
                                     const PhysicsMaterial& material);
    // Moves a kinematic body without giving it a velocity: it is an obstacle, never a pusher. Put
    // somewhere new, it wakes the dynamic bodies at its old place, and in the next step the ones it
    // touches at the new; standing still, it lets them sleep.
    void placeKinematic(PhysicsBody* body, const glm::vec3& position);

    // Takes a body out of the simulation and of every query, once; later calls do nothing. Bodies it
    // touched wake up. The body object itself stays valid.
    void removeBody(PhysicsBody* body);

    // Advances the simulation by `seconds` (> 0; anything else does nothing).
    void step(float seconds);

    // The closest surface along a ray from `origin` in the unit direction `direction`, up to
    // `maxDistance`. Triangle meshes are hit only on the side they face. Boxes (the crate) are hit
    // exactly where the ray meets the box on the body's pose: Bullet's convex ray casts report hits
    // up to metres beside a box, or miss true ones. A ray that starts inside a box hits it at once.
    std::optional<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance) const;

    btDiscreteDynamicsWorld& getDynamicsWorld() const { return *dynamicsWorld; }

    // The body a Bullet collision object belongs to; null for objects this world did not create.
    static PhysicsBody* bodyOf(const void* collisionObject);

  private:
    PhysicsBody* keep(std::unique_ptr<PhysicsBody> body);
    // Wakes every dynamic body in the world whose box meets the box from `min` to `max` (world space)
    // grown by 5 cm.
    void wakeDynamicBodiesNear(const btVector3& min, const btVector3& max);

    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamicsWorld;
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
};

// Creates the run's physics world: the one place the game starts physics.
std::unique_ptr<PhysicsWorld> initPhysics();
