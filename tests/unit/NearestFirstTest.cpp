#include "render/NearestFirst.h"

#include <gtest/gtest.h>

namespace {

// A wall from (x0, z0) to (x1, z1) across the ground, 6 m high, as two triangles.
void addWall(std::vector<glm::vec3>& corners, glm::vec2 a, glm::vec2 b) {
    const glm::vec3 p[4] = {{a.x, 0, a.y}, {b.x, 0, b.y}, {b.x, 6, b.y}, {a.x, 6, a.y}};
    for (int k : {0, 1, 2, 0, 2, 3})
        corners.push_back(p[k]);
}

} // namespace

// Distance across the ground to the nearest point of each wall, whatever the eye's height; a wall
// the eye stands beside is as near as the gap between them; equal distances keep their order.
TEST(NearestFirst, OrdersWallsByTheirNearestPointAcrossTheGround) {
    std::vector<glm::vec3> corners;
    addWall(corners, {-10, 8}, {10, 8});  // triangles 0, 1: long wall 8 m ahead, straight in front
    addWall(corners, {3, 2}, {3, 4});     // 2, 3: 3 m to the right, from 2 to 4 m ahead
    addWall(corners, {-1, -5}, {1, -5});  // 4, 5: 5 m behind
    addWall(corners, {-4, 1}, {-4, 1.5}); // 6, 7: 4 m to the left (at 1 m ahead: 4.12 m)
    const NearestFirst nearest(corners);
    const std::vector<std::uint32_t> order = nearest.order({0.0f, 1.7f, 0.0f});
    EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 3, 6, 7, 4, 5, 0, 1}));

    // Standing next to the long wall it comes first.
    EXPECT_EQ(nearest.order({5.0f, 0.0f, 7.5f}).front(), 0u);
    EXPECT_TRUE(NearestFirst({}).order({0, 0, 0}).empty());
}
