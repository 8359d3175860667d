#pragma once

#include <glm/glm.hpp>

#include <vector>

// One lava surface in the maze: world position (metres) of the lava model's origin, and whether the
// model is turned 90 degrees about +Y. Each pool has one point light two metres above it.
struct LavaPool {
    glm::vec3 position;
    bool rotated;
};

// The level's seven pools, in their fixed order (the light order follows it).
std::vector<LavaPool> makeLavaPools();
