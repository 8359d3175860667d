/*
 * Answers questions about the static geometry with Bullet queries limited to the bodies kept at
 * construction. penetration runs one contact test per kept body. insideRock and floorBelow cast
 * rays through firstHit, whose callback ignores every other object, such as the player or the
 * crate. A body added to the world after construction is never seen.
 */
#include "StaticGeometryProbe.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <array>

namespace {

btVector3 toBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

// The deepest overlap among the contacts Bullet finds between two objects.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet's distance is negative for overlap; negating it gives the depth, and the max with
        // the starting 0 ignores contacts that are merely near.
        deepest = std::max(deepest, -point.getDistance());
        return 0.0f;
    }
    float deepest = 0.0f;
};

// The closest hit on one of the given objects only.
struct ClosestAmong : btCollisionWorld::ClosestRayResultCallback {
    ClosestAmong(const btVector3& from, const btVector3& to, const std::vector<const PhysicsBody*>& bodies)
        : ClosestRayResultCallback(from, to), bodies(bodies) {}
    // The player's capsule, the crate and anything else not in the list are skipped; the base test
    // still applies the collision filter groups.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* body = PhysicsWorld::bodyOf(proxy->m_clientObject);
        return std::find(bodies.begin(), bodies.end(), body) != bodies.end() &&
               ClosestRayResultCallback::needsCollision(proxy);
    }
    const std::vector<const PhysicsBody*>& bodies;
};

// Each direction twice, off the axes by a little each time, so that no ray runs exactly along a wall:
// a ray that grazes the edge where two faces meet may count the edge as part of either face, so a
// direction sees rock only when both of its rays do.
const std::array<std::array<glm::vec3, 2>, 5> kInsideProbeDirections{{
    {glm::normalize(glm::vec3(1.0f, 0.0013f, 0.0171f)), glm::normalize(glm::vec3(1.0f, -0.0021f, -0.0093f))},
    {glm::normalize(glm::vec3(-1.0f, 0.0011f, -0.0137f)),
     glm::normalize(glm::vec3(-1.0f, -0.0017f, 0.0089f))},
    {glm::normalize(glm::vec3(0.0153f, 0.0017f, 1.0f)), glm::normalize(glm::vec3(-0.0097f, -0.0013f, 1.0f))},
    {glm::normalize(glm::vec3(-0.0119f, 0.0007f, -1.0f)),
     glm::normalize(glm::vec3(0.0101f, -0.0019f, -1.0f))},
    {glm::normalize(glm::vec3(0.0131f, 1.0f, 0.0109f)), glm::normalize(glm::vec3(-0.0113f, 1.0f, -0.0127f))},
}};
// Long enough for a ray from anywhere in the level to reach the faces around it.
constexpr float kProbeLength = 200.0f; // metres: across the whole level

} // namespace

StaticGeometryProbe::StaticGeometryProbe(const PhysicsWorld& world,
                                         const std::vector<const PhysicsBody*>& statics)
    : world(world) {
    // Only bodies in the world now are kept.
    for (const PhysicsBody* body : statics)
        if (body && body->isInWorld())
            bodies.push_back(body);
}

float StaticGeometryProbe::penetration(const PhysicsBody& body) const {
    float deepest = 0.0f;
    for (const PhysicsBody* other : bodies) {
        // A static body measured against itself would report its own overlap.
        if (other == &body)
            continue;
        DeepestContact contact;
        world.getDynamicsWorld().contactPairTest(body.getRigidBody(), other->getRigidBody(), contact);
        deepest = std::max(deepest, contact.deepest);
    }
    return deepest;
}

std::optional<StaticGeometryProbe::Hit> StaticGeometryProbe::firstHit(const glm::vec3& from,
                                                                      const glm::vec3& direction,
                                                                      float distance, bool backsToo) const {
    const btVector3 start = toBullet(from);
    const btVector3 end = toBullet(from + direction * distance);
    ClosestAmong closest(start, end, bodies);
    // With backs kept, the normal is left unflipped, so a back hit returns a normal pointing along
    // the ray; otherwise back faces are filtered out and only fronts count.
    closest.m_flags |= backsToo ? btTriangleRaycastCallback::kF_KeepUnflippedNormal
                                : btTriangleRaycastCallback::kF_FilterBackfaces;
    world.getDynamicsWorld().rayTest(start, end, closest);
    if (!closest.hasHit())
        return std::nullopt;
    const btVector3& n = closest.m_hitNormalWorld;
    return Hit{glm::normalize(glm::vec3(n.x(), n.y(), n.z())), closest.m_hitPointWorld.y()};
}

bool StaticGeometryProbe::insideRock(const glm::vec3& point) const {
    const auto seesBack = [&](const glm::vec3& direction) {
        const auto hit = firstHit(point, direction, kProbeLength, true);
        // A positive dot means the ray met a face from behind: from inside a wall, a ray along +x
        // meets the face on the far side, whose normal points +x out into the open.
        return hit && glm::dot(hit->normal, direction) > 0.0f;
    };
    // Down is not among the directions; any single direction whose two rays both see a back is
    // enough.
    for (const auto& [one, other] : kInsideProbeDirections)
        if (seesBack(one) && seesBack(other))
            return true;
    return false;
}

std::optional<float> StaticGeometryProbe::floorBelow(const glm::vec3& point, float depth) const {
    const auto hit = firstHit(point, glm::vec3(0.0f, -1.0f, 0.0f), depth, false);
    // Only front faces are hit here; a normal.y above 0.5 accepts faces tilted less than 60
    // degrees from level, so walls and ceilings are not taken for floor.
    if (hit && hit->normal.y > 0.5f)
        return hit->height;
    return std::nullopt;
}
