#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

class PhysicsBody;
class PhysicsWorld;

// Questions about the level's static geometry as a run's physics world holds it: the maze, the roof
// and the door while its body is in the world. The level's rock is closed, its faces turned towards
// the open space: whatever stands in rock sees the backs of faces around it. World space, metres.
//
// Ownership: keeps references to the world and the bodies; use it within the pass it was made for.
class StaticGeometryProbe {
  public:
    // `statics` may hold null bodies and bodies out of the world: both are left out.
    StaticGeometryProbe(const PhysicsWorld& world, const std::vector<const PhysicsBody*>& statics);

    // How deep `body` (any shape, as it stands now) reaches into the static geometry, in metres; 0 when
    // it only touches it or stands clear.
    float penetration(const PhysicsBody& body) const;

    // Whether `point` lies inside rock or under the floor: rays from it, along one of the four
    // horizontal directions or straight up, meet the back of a face before any front.
    bool insideRock(const glm::vec3& point) const;

    // The height of the first floor (a face turned upwards) straight below `point`, if there is one
    // within `depth` metres.
    std::optional<float> floorBelow(const glm::vec3& point, float depth) const;

  private:
    struct Hit {
        glm::vec3 normal; // the face's own normal: it points along the ray when the ray met its back
        float height;     // y of the hit point
    };
    std::optional<Hit> firstHit(const glm::vec3& from, const glm::vec3& direction, float distance,
                                bool backsToo) const;

    const PhysicsWorld& world;
    std::vector<const PhysicsBody*> bodies;
};
