#include "physics/CharacterController.h"

#include "physics/CollisionMesh.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

// The first surface a sweep touches.
struct SweepHit {
    float distance = 0.0f;      // along the sweep, metres
    glm::vec3 point{0.0f};      // contact point, world space
    glm::vec3 normal{0.0f};     // contact normal, facing the capsule
    glm::vec3 faceNormal{0.0f}; // the touched triangle's normal, facing the capsule (mesh hits only)
    bool onMeshFace = false;    // the contact lies inside a triangle, not on one of its edges
};

namespace {

constexpr int kRecoveryIterations = 8;
// A sweep that meets a surface at a grazing angle or moving away from it is not stopped by it.
constexpr float kGrazing = 1e-3f;
// A move meant to fall at least kHeldFall metres that came down less than kHeldShare of it, with
// something too steep to stand on beneath, is held up there: wedged, or pushed back by a body.
constexpr float kHeldFall = 1e-3f;
constexpr double kHeldShare = 0.1;
constexpr double kHeldRise = 1e-4; // metres of rounding
// Contact and face normals this close are a contact inside the face rather than on its edge.
constexpr float kSameNormal = 0.995f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

btVector3 toBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

glm::vec3 toGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

btTransform at(const glm::vec3& position) {
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(toBullet(position));
    return pose;
}

// Keeps the closest hit that blocks the motion, skipping the controller's own body.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
  public:
    SweepCallback(const btCollisionObject* self, const glm::vec3& direction, float distance)
        : self(self), direction(direction), distance(distance) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        const btMatrix3x3& basis = object->getWorldTransform().getBasis();
        glm::vec3 normal =
            toGlm(normalInWorldSpace ? result.m_hitNormalLocal : basis * result.m_hitNormalLocal);
        const float length = glm::length(normal);
        if (!(length > 0.0f))
            return m_closestHitFraction;
        normal /= length;
        if (glm::dot(normal, direction) > -kGrazing)
            return m_closestHitFraction;

        m_closestHitFraction = result.m_hitFraction;
        hit.distance = result.m_hitFraction * distance;
        hit.point = toGlm(result.m_hitPointLocal);
        hit.normal = normal;
        hit.onMeshFace = false;
        hit.faceNormal = normal;
        const PhysicsBody* body = PhysicsWorld::bodyOf(object);
        const CollisionMesh* mesh = body ? body->getMesh() : nullptr;
        if (mesh && result.m_localShapeInfo) {
            glm::vec3 face =
                toGlm(basis * toBullet(mesh->faceNormal(result.m_localShapeInfo->m_triangleIndex)));
            if (glm::dot(face, normal) < 0.0f)
                face = -face;
            hit.faceNormal = face;
            hit.onMeshFace = glm::dot(face, normal) > kSameNormal;
        }
        found = true;
        return result.m_hitFraction;
    }

    SweepHit hit;
    bool found = false;

  private:
    const btCollisionObject* self;
    glm::vec3 direction;
    float distance;
};

// The deepest penetration of the capsule into anything else, as the push that undoes it. A triangle
// is pushed out of along its own normal: Bullet's contact would push a capsule whose centre has crossed
// a wall's face out through the far side of that face.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCallback(const btCollisionObject* self, glm::vec3 centre, float halfHeight, float radius)
        : self(self), centre(centre), halfHeight(halfHeight), radius(radius) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (point.getDistance() >= 0.0f)
            return 0.0f;
        // The normal points from the second object to the first.
        glm::vec3 normal = toGlm(point.m_normalWorldOnB);
        const btCollisionObject* other = nullptr;
        int triangle = -1;
        if (wrap0->getCollisionObject() == self) {
            other = wrap1->getCollisionObject();
            triangle = index1;
        } else if (wrap1->getCollisionObject() == self) {
            other = wrap0->getCollisionObject();
            triangle = index0;
            normal = -normal;
        } else {
            return 0.0f;
        }
        float depth = -point.getDistance();
        const PhysicsBody* body = PhysicsWorld::bodyOf(other);
        const CollisionMesh* mesh = body ? body->getMesh() : nullptr;
        if (mesh && triangle >= 0 && static_cast<std::size_t>(triangle) < mesh->triangleCount()) {
            const btTransform& pose = other->getWorldTransform();
            const glm::vec3 face = toGlm(pose.getBasis() * toBullet(mesh->faceNormal(triangle)));
            const glm::vec3 corner = toGlm(
                pose *
                toBullet(mesh->getPoints()[mesh->getIndices()[static_cast<std::size_t>(triangle) * 3]]));
            const float lowest = std::min(glm::dot(centre + glm::vec3(0, halfHeight, 0) - corner, face),
                                          glm::dot(centre - glm::vec3(0, halfHeight, 0) - corner, face));
            if (glm::length(face) > 0.0f) {
                normal = face;
                depth = radius - lowest;
            }
        }
        if (depth > deepest) {
            deepest = depth;
            push = normal * depth;
        }
        return 0.0f;
    }

    float deepest = 1e-4f; // shallower overlaps are numerical noise, not worth a push
    glm::vec3 push{0.0f};

  private:
    const btCollisionObject* self;
    glm::vec3 centre;
    float halfHeight;
    float radius;
};

} // namespace

CharacterController::CharacterController(PhysicsWorld& world, const CapsuleControllerDesc& desc)
    : world(world), desc(desc), position(desc.position),
      sweepShape(std::make_unique<btCapsuleShape>(desc.radius, desc.height)) {
    body = world.addKinematicCapsule(desc.radius, desc.height, glm::vec3(position), desc.material);
}

CharacterController::~CharacterController() {
    world.removeBody(body);
}

void CharacterController::setPosition(const glm::dvec3& newPosition) {
    position = newPosition;
    syncBody();
}

void CharacterController::syncBody() {
    world.placeKinematic(body, glm::vec3(position));
}

bool CharacterController::sweep(const glm::vec3& direction, float distance, SweepHit& hit) const {
    const glm::vec3 from(position);
    SweepCallback callback(body->getRigidBody(), direction, distance);
    world.getDynamicsWorld().convexSweepTest(sweepShape.get(), at(from), at(from + direction * distance),
                                             callback);
    if (callback.found)
        hit = callback.hit;
    return callback.found;
}

glm::vec3 CharacterController::slidePlane(const SweepHit& hit, float footHeight) const {
    // Ground may be climbed while sliding: a gentle ramp's face, or an edge no higher than a step.
    // An edge above the step offset is a wall even where the capsule's round bottom meets it at a
    // walkable angle: the capsule never rides up onto ledges it could not step onto.
    const bool climbableFace = hit.onMeshFace && isWalkable(hit.faceNormal);
    const bool steppableEdge = !hit.onMeshFace && isWalkable(hit.normal) &&
                               hit.point.y - footHeight <= desc.stepOffset + desc.contactOffset;
    if (climbableFace || steppableEdge)
        return hit.normal;
    const glm::vec3 horizontal(hit.normal.x, 0.0f, hit.normal.z);
    const float length = glm::length(horizontal);
    return length > 1e-4f ? horizontal / length : hit.normal;
}

CharacterController::PassResult CharacterController::sweepPass(glm::vec3 motion, int slides,
                                                               float minDistance, float footHeight) {
    PassResult result;
    const float total = glm::length(motion);
    if (!(total > 1e-6f))
        return result;
    const glm::vec3 passDirection = motion / total;
    for (int sweepIndex = 0; sweepIndex <= slides; ++sweepIndex) {
        const float length = glm::length(motion);
        if (!(length > 1e-6f) || (sweepIndex > 0 && length <= minDistance))
            break;
        const glm::vec3 direction = motion / length;
        SweepHit hit;
        if (!sweep(direction, length + desc.contactOffset, hit)) {
            position += glm::dvec3(motion);
            result.remaining = 0.0f;
            break;
        }
        const float travel = std::clamp(hit.distance - desc.contactOffset, 0.0f, length);
        position += glm::dvec3(direction * travel);
        result.hit = true;
        result.normal = hit.normal;
        result.remaining = length - travel;
        result.point = hit.point;
        result.onMeshFace = hit.onMeshFace;
        if (sweepIndex == slides || result.remaining <= 0.0f)
            break;
        const glm::vec3 plane = slidePlane(hit, footHeight);
        const glm::vec3 rest = direction * result.remaining;
        motion = rest - glm::dot(rest, plane) * plane;
        if (glm::dot(motion, passDirection) <= 0.0f)
            break;
    }
    return result;
}

void CharacterController::recoverFromOverlap() {
    for (int i = 0; i < kRecoveryIterations; ++i) {
        syncBody();
        OverlapCallback callback(body->getRigidBody(), glm::vec3(position), 0.5f * desc.height, desc.radius);
        world.getDynamicsWorld().contactTest(body->getRigidBody(), callback);
        if (callback.deepest <= 1e-4f)
            break;
        position += glm::dvec3(callback.push * (1.0f + 1e-3f));
    }
    syncBody();
}

unsigned CharacterController::move(const glm::vec3& displacement, float minDistance, float /*elapsedTime*/) {
    recoverFromOverlap();
    const glm::dvec3 start = position;
    const float footHeight = static_cast<float>(position.y) - (0.5f * desc.height + desc.radius);
    bool climbedEdge = false;
    bool steepBelow = false;
    unsigned flags = runPasses(displacement, minDistance, footHeight, climbedEdge, steepBelow);
    if (climbedEdge) {
        // The round bottom came to rest on an edge higher than a step, or higher up a steep face:
        // that is climbing, not walking. The move is made again without its sideways part.
        position = start;
        flags = runPasses(glm::vec3(0.0f, displacement.y, 0.0f), minDistance, footHeight, climbedEdge,
                          steepBelow) |
                kCollisionSides;
    }
    // Held up by something too steep to stand on that the slide could not get down (the capsule
    // wedged, or a tipping crate pushing it back up): that is standing too. Otherwise the capsule
    // would rest in place while its fall speed grew without end. A move that ended higher than it
    // started (walking up into a steep face) is no standing: the capsule never climbs what it may not.
    const float fall = -displacement.y;
    const double drop = start.y - position.y;
    if (!(flags & kCollisionDown) && steepBelow && fall > kHeldFall && drop > -kHeldRise &&
        drop < kHeldShare * fall)
        flags |= kCollisionDown;
    syncBody();
    return flags;
}

unsigned CharacterController::runPasses(const glm::vec3& displacement, float minDistance, float footHeight,
                                        bool& climbedEdge, bool& steepBelow) {
    unsigned flags = 0;
    climbedEdge = false;
    steepBelow = false;
    const double startHeight = position.y;
    const glm::vec3 side(displacement.x, 0.0f, displacement.z);
    const bool walking = glm::length(side) > 1e-6f;
    const bool rising = displacement.y > 0.0f;
    // Walking lifts the capsule by the step offset first, so that low edges pass beneath it, and the
    // down pass takes back what was actually climbed (a low ceiling may have cut it short).
    const float stepUp = walking && !rising ? desc.stepOffset : 0.0f;

    float stepTaken = 0.0f;
    const float up = std::max(displacement.y, 0.0f) + stepUp;
    if (up > 0.0f) {
        const double before = position.y;
        if (sweepPass(kUp * up, 0, minDistance, footHeight).hit)
            flags |= kCollisionUp;
        stepTaken = std::min(stepUp, static_cast<float>(position.y - before));
    }

    if (walking && sweepPass(side, kMaxSideIterations - 1, minDistance, footHeight).hit)
        flags |= kCollisionSides;

    const float down = std::max(-displacement.y, 0.0f) + stepTaken;
    if (down > 0.0f) {
        const PassResult ground = sweepPass(-kUp * down, 0, minDistance, footHeight);
        if (ground.hit && !rising) {
            if (isWalkable(ground.normal)) {
                flags |= kCollisionDown;
                climbedEdge = walking && !ground.onMeshFace &&
                              ground.point.y - footHeight > desc.stepOffset + desc.contactOffset;
            } else if (ground.remaining > 0.0f) {
                // Too steep to stand on: what is left of the fall slides down along the surface; a
                // slide that ends on walkable ground stands there.
                const glm::vec3 rest = -kUp * ground.remaining;
                const PassResult slide = sweepPass(rest - glm::dot(rest, ground.normal) * ground.normal, 0,
                                                   minDistance, footHeight);
                if (slide.hit && isWalkable(slide.normal))
                    flags |= kCollisionDown;
                else
                    steepBelow = true;
            }
        }
    }
    // The step lift carried the capsule forward onto a face too steep to stand on, and it came to
    // rest higher than it started: that is climbing the face, which walking never does.
    if (walking && steepBelow && position.y - startHeight > kHeldRise)
        climbedEdge = true;
    return flags;
}
