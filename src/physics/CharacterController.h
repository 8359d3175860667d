#pragma once

#include "physics/PhysicsMaterial.h"

#include <glm/glm.hpp>

#include <memory>

class btCapsuleShape;
class PhysicsBody;
class PhysicsWorld;
struct SweepHit;

// How a capsule character controller is shaped and how it climbs. Lengths in metres.
struct CapsuleControllerDesc {
    glm::dvec3 position{0.0};    // capsule centre, world space
    float radius = 0.25f;        // of the two end spheres
    float height = 1.0f;         // between the two sphere centres: the capsule is height + 2 radius tall
    float contactOffset = 0.01f; // skin: every sweep stops this far short of what it hits
    float stepOffset = 0.1f;     // edges up to this high are stepped onto while walking
    float slopeLimit = 0.707f;   // cosine of the steepest walkable slope (45°)
    PhysicsMaterial material;
};

// Collision flags of one move.
enum CollisionFlag : unsigned {
    kCollisionSides = 1u << 0, // the sideways part of the move hit something
    kCollisionUp = 1u << 1,    // the upward part hit a ceiling
    kCollisionDown = 1u << 2,  // standing on walkable ground after the move (never while moving up)
};

// A capsule that walks through the physics world by sweeping, not by simulation: it goes where it is
// told until something is in the way, then slides along it. Up is +y.
//
// One move is three sweep passes: up (a jump, plus the step offset when walking), sideways (up to 10
// slides along what it hits) and down (gravity, taking the step offset back). Every sweep stops the
// contact offset short of the surface. Rules:
//  - a surface whose normal's up part is below the slope limit is not walkable: walking into it is
//    walking into a wall, and standing on it slides the capsule down it; a slide that lands on
//    walkable ground counts as standing (kCollisionDown), and so does a fall held up on such a
//    surface, coming down less than a tenth of its way (wedged, or pushed back up by a body);
//  - edges higher than the step offset block, lower ones are stepped onto (the capsule never climbs
//    onto an edge with its rounded bottom);
//  - a capsule that starts a move inside geometry is pushed out first;
//  - dynamic bodies (the crate) are obstacles: the capsule stops at them and never pushes them.
// The controller keeps a kinematic capsule body at its position, so bodies rest against it and rays
// hit it; its own sweeps ignore that body.
//
// Ownership: owns its kinematic body's place in the world (removed on destruction); the world must
// outlive the controller. Main thread only, never during PhysicsWorld::step.
class CharacterController {
  public:
    static constexpr int kMaxSideIterations = 10;

    CharacterController(PhysicsWorld& world, const CapsuleControllerDesc& desc);
    ~CharacterController();
    CharacterController(const CharacterController&) = delete;
    CharacterController& operator=(const CharacterController&) = delete;

    // Moves by `displacement` (metres, world space); remaining motion of at most `minDistance` is not
    // pursued. `elapsedTime` is the frame's duration in seconds (kept for the interface; the sweeps do
    // not need it). Returns CollisionFlag bits.
    unsigned move(const glm::vec3& displacement, float minDistance, float elapsedTime);

    // Puts the capsule centre at `position` without sweeping.
    void setPosition(const glm::dvec3& position);
    // The capsule centre.
    glm::dvec3 getPosition() const { return position; }

    const CapsuleControllerDesc& getDesc() const { return desc; }
    PhysicsBody* getBody() const { return body; }

  private:
    struct PassResult {
        bool hit = false;
        glm::vec3 normal{0.0f};  // of the last hit, facing the capsule
        float remaining = 0.0f;  // metres of the pass's motion the last hit stopped
        glm::vec3 point{0.0f};   // contact point of the last hit, world space
        bool onMeshFace = false; // the last hit lay inside a triangle rather than on an edge
    };

    // The up, side and down passes of one move. Sets `climbedEdge` when the capsule ended up resting
    // on an edge higher than the step offset above `footHeight`, or higher than it started on a face
    // too steep to stand on; `steepBelow` when the fall met something too steep to stand on and its
    // slide found no ground.
    unsigned runPasses(const glm::vec3& displacement, float minDistance, float footHeight, bool& climbedEdge,
                       bool& steepBelow);

    // Sweeps along `motion`, stopping the contact offset short of what is hit. With slides > 0 the
    // rest of the motion then slides along the hit surface, up to that many more sweeps, while it
    // still goes the pass's way; `footHeight` (the capsule's lowest point before the move, world y)
    // tells a step's edge from a wall.
    PassResult sweepPass(glm::vec3 motion, int slides, float minDistance, float footHeight);
    bool sweep(const glm::vec3& direction, float distance, SweepHit& hit) const;
    // The plane a sideways slide follows: walkable ground the capsule may climb, or a wall whose
    // normal is made horizontal so that sliding never lifts the capsule.
    glm::vec3 slidePlane(const SweepHit& hit, float footHeight) const;
    bool isWalkable(const glm::vec3& normal) const { return normal.y >= desc.slopeLimit; }
    void recoverFromOverlap();
    void syncBody();

    PhysicsWorld& world;
    CapsuleControllerDesc desc;
    glm::dvec3 position;
    std::unique_ptr<btCapsuleShape> sweepShape;
    PhysicsBody* body = nullptr;
};
