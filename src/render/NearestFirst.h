#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// An order for drawing a mesh's upright triangles (walls) nearest first, seen from an eye that moves
// every frame. A software rasterizer shades every fragment that passes the depth test when it is
// drawn; drawn nearest first, a wall hidden behind another fails the test and costs no shading.
//
// Nearness is the distance across the ground (x, z) from the eye to a triangle's footprint there:
// walls stand from the floor to the roof, so a wall nearer across the ground hides the ones behind it
// at every height.
//
// Pure logic: no GL calls.
class NearestFirst {
  public:
    // `corners`: three world positions per triangle, triangle after triangle.
    explicit NearestFirst(const std::vector<glm::vec3>& corners);

    // Every triangle's index (its place in `corners` divided by three), nearest to `eye` first;
    // triangles at the same distance keep their order.
    std::vector<std::uint32_t> order(const glm::vec3& eye) const;

  private:
    struct Footprint {
        glm::vec2 min;
        glm::vec2 max;
    };
    std::vector<Footprint> footprints;
};
