#include "physics/PhysicsWorld.h"

#include "physics/CollisionMesh.h"
#include "physics/PhysicsBody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

namespace {

// A frame that took longer than this is simulated in longer sub-steps rather than stalling the game
// further (10 s at 1/120 s).
constexpr int kMaxSubSteps = 1200;
// A kinematic body put less than this far (metres) from where it was stands still: the character
// controller's sweeps settle it on the floor to a few micrometres every pass.
constexpr float kStillKinematic = 1e-4f;

btVector3 toBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

// Contact values of two touching bodies are the averages of theirs, not Bullet's default product.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}

btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

void applyMaterial(btRigidBody& body, const PhysicsMaterial& material) {
    body.setFriction(material.dynamicFriction);
    body.setRestitution(material.restitution);
}

bool isBox(const btCollisionObject* object) {
    return object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// Bullet's closest hit on everything but boxes, which PhysicsWorld::raycast tests itself.
class ClosestHitWithoutBoxes : public btCollisionWorld::ClosestRayResultCallback {
  public:
    using ClosestRayResultCallback::ClosestRayResultCallback;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !isBox(object) && ClosestRayResultCallback::needsCollision(proxy);
    }
};

struct BoxHit {
    float distance; // along the ray, metres
    glm::vec3 normal;
};

// Where a ray meets a box, by the slab method in the box's own frame (exact but for rounding). The
// normal is that of the face the ray enters by, in world space.
std::optional<BoxHit> rayMeetsBox(const btTransform& pose, const btVector3& halfExtents,
                                  const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    const btTransform toBox = pose.inverse();
    const glm::vec3 from = toGlm(toBox * toBullet(origin));
    const glm::vec3 along = toGlm(toBox.getBasis() * toBullet(direction));
    const glm::vec3 half = toGlm(halfExtents);
    float enter = 0.0f;
    float leave = maxDistance;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(along[axis]) < 1e-12f) {
            if (std::abs(from[axis]) > half[axis])
                return std::nullopt; // parallel to this slab and outside it
            continue;
        }
        float near = (-half[axis] - from[axis]) / along[axis];
        float far = (half[axis] - from[axis]) / along[axis];
        if (near > far)
            std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
        if (enter > leave)
            return std::nullopt;
    }
    glm::vec3 local(0.0f);
    if (enterAxis < 0) {
        local = -along; // the ray starts inside: it meets the box where it is
    } else {
        local[enterAxis] = along[enterAxis] > 0.0f ? -1.0f : 1.0f;
    }
    return BoxHit{enter, glm::normalize(toGlm(pose.getBasis() * toBullet(local)))};
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamicsWorld(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                              solver.get(), configuration.get())) {
    dynamicsWorld->setGravity(btVector3(0.0f, -kGravity, 0.0f));
    dynamicsWorld->getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;
    gCalculateCombinedFrictionCallback = averageFriction;
    gCalculateCombinedRestitutionCallback = averageRestitution;
}

PhysicsWorld::~PhysicsWorld() {
    for (const auto& body : bodies)
        if (body->inWorld)
            dynamicsWorld->removeRigidBody(body->body.get());
}

PhysicsBody* PhysicsWorld::keep(std::unique_ptr<PhysicsBody> body) {
    body->body->setUserPointer(body.get());
    dynamicsWorld->addRigidBody(body->body.get());
    bodies.push_back(std::move(body));
    return bodies.back().get();
}

PhysicsBody* PhysicsWorld::addStaticMesh(std::shared_ptr<CollisionMesh> mesh, const glm::vec3& position,
                                         const PhysicsMaterial& material) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, mesh->getShape());
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(toBullet(position));
    auto rigid = std::make_unique<btRigidBody>(info);
    applyMaterial(*rigid, material);
    return keep(std::unique_ptr<PhysicsBody>(
        new PhysicsBody(PhysicsBody::Kind::Static, nullptr, std::move(mesh), std::move(rigid))));
}

PhysicsBody* PhysicsWorld::addDynamicBox(const glm::vec3& halfExtents, const glm::vec3& position,
                                         float density, const PhysicsMaterial& material) {
    auto shape = std::make_unique<btBoxShape>(toBullet(halfExtents));
    const float mass = density * 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(toBullet(position));
    auto rigid = std::make_unique<btRigidBody>(info);
    applyMaterial(*rigid, material);
    return keep(std::unique_ptr<PhysicsBody>(
        new PhysicsBody(PhysicsBody::Kind::Dynamic, std::move(shape), nullptr, std::move(rigid))));
}

PhysicsBody* PhysicsWorld::addKinematicCapsule(float radius, float height, const glm::vec3& position,
                                               const PhysicsMaterial& material) {
    auto shape = std::make_unique<btCapsuleShape>(radius, height);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(toBullet(position));
    auto rigid = std::make_unique<btRigidBody>(info);
    applyMaterial(*rigid, material);
    // Bullet never puts a kinematic body to sleep by itself, and an awake one keeps everything it
    // touches awake: placeKinematic wakes it and step puts it back to sleep.
    rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    return keep(std::unique_ptr<PhysicsBody>(
        new PhysicsBody(PhysicsBody::Kind::Kinematic, std::move(shape), nullptr, std::move(rigid))));
}

void PhysicsWorld::placeKinematic(PhysicsBody* body, const glm::vec3& position) {
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(toBullet(position));
    btRigidBody* rigid = body->body.get();
    if (body->inWorld &&
        (rigid->getWorldTransform().getOrigin() - pose.getOrigin()).length() > kStillKinematic) {
        // What rested against it at the old place must notice that it is gone, however far it went;
        // at the new place the body, awake for the next step, wakes what it touches.
        btVector3 oldMin, oldMax;
        rigid->getAabb(oldMin, oldMax);
        wakeDynamicBodiesNear(oldMin, oldMax);
        rigid->activate(true);
    }
    // Setting the interpolation pose too leaves Bullet no motion to turn into a velocity: the capsule
    // is a wall that moved, not a piston that pushes what it meets.
    rigid->setWorldTransform(pose);
    rigid->setInterpolationWorldTransform(pose);
    rigid->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid->setInterpolationLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    if (body->inWorld)
        dynamicsWorld->updateSingleAabb(rigid);
}

void PhysicsWorld::wakeDynamicBodiesNear(const btVector3& boxMin, const btVector3& boxMax) {
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    const btVector3 min = boxMin - margin;
    const btVector3 max = boxMax + margin;
    for (const auto& other : bodies) {
        if (!other->inWorld || other->kind != PhysicsBody::Kind::Dynamic)
            continue;
        btVector3 otherMin, otherMax;
        other->body->getAabb(otherMin, otherMax);
        if (TestAabbAgainstAabb2(min, max, otherMin, otherMax))
            other->body->activate(true);
    }
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (!body || !body->inWorld)
        return;
    btVector3 removedMin, removedMax;
    body->body->getAabb(removedMin, removedMax);
    dynamicsWorld->removeRigidBody(body->body.get());
    body->inWorld = false;
    // What rested on or against the body must notice that it is gone.
    wakeDynamicBodiesNear(removedMin, removedMax);
}

void PhysicsWorld::step(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        return;
    const int count = std::clamp(static_cast<int>(std::ceil(seconds / kMaxSubStep - 1e-4f)), 1, kMaxSubSteps);
    const float subStep = seconds / static_cast<float>(count);
    // No fixed-step accumulator: each call simulates its own time in full, nothing is carried over.
    for (int i = 0; i < count; ++i)
        dynamicsWorld->stepSimulation(subStep, 0);
    // A kinematic body is awake for the step after it was moved only: standing still it is a wall
    // like the level's and lets what touches it sleep.
    for (const auto& body : bodies)
        if (body->inWorld && body->kind == PhysicsBody::Kind::Kinematic)
            body->body->setActivationState(ISLAND_SLEEPING);
}

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance) const {
    const btVector3 from = toBullet(origin);
    const btVector3 to = toBullet(origin + direction * maxDistance);
    ClosestHitWithoutBoxes closest(from, to);
    closest.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    dynamicsWorld->rayTest(from, to, closest);
    std::optional<RayHit> hit;
    if (closest.hasHit())
        hit = RayHit{toGlm(closest.m_hitPointWorld), glm::normalize(toGlm(closest.m_hitNormalWorld)),
                     closest.m_closestHitFraction * maxDistance, bodyOf(closest.m_collisionObject)};
    for (const auto& body : bodies) {
        const btRigidBody& rigid = *body->body;
        if (!body->inWorld || !isBox(&rigid))
            continue;
        const auto& box = static_cast<const btBoxShape&>(*rigid.getCollisionShape());
        const auto boxHit = rayMeetsBox(rigid.getWorldTransform(), box.getHalfExtentsWithMargin(), origin,
                                        direction, hit ? hit->distance : maxDistance);
        if (boxHit && (!hit || boxHit->distance < hit->distance))
            hit = RayHit{origin + direction * boxHit->distance, boxHit->normal, boxHit->distance, body.get()};
    }
    return hit;
}

PhysicsBody* PhysicsWorld::bodyOf(const void* collisionObject) {
    if (!collisionObject)
        return nullptr;
    return static_cast<PhysicsBody*>(
        static_cast<const btCollisionObject*>(collisionObject)->getUserPointer());
}

std::unique_ptr<PhysicsWorld> initPhysics() {
    return std::make_unique<PhysicsWorld>();
}
