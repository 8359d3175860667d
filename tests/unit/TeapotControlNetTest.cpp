#include "framework/TeapotControlNet.h"

#include <gtest/gtest.h>

TEST(TeapotControlNet, ThirtyTwoPatchesOfSixteenPointsAndTheIndexRule) {
    const TeapotControlNet net = buildTeapotControlNet();
    ASSERT_EQ(net.positions.size(), 512u);
    ASSERT_EQ(net.indices.size(), 1728u);
    // Patch p, row r, column c: a = 16p + 4r + c gives (a, a+5, a+4) and (a, a+1, a+5).
    struct Case {
        std::uint32_t patch, row, column;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 2, 2}, Case{13, 1, 2}, Case{31, 2, 2}}) {
        const std::uint32_t a = 16 * c.patch + 4 * c.row + c.column;
        const std::size_t at = 54 * c.patch + 18 * c.row + 6 * c.column;
        EXPECT_EQ(net.indices[at + 0], a);
        EXPECT_EQ(net.indices[at + 1], a + 5);
        EXPECT_EQ(net.indices[at + 2], a + 4);
        EXPECT_EQ(net.indices[at + 3], a);
        EXPECT_EQ(net.indices[at + 4], a + 1);
        EXPECT_EQ(net.indices[at + 5], a + 5);
    }
    EXPECT_EQ(net.indices.back(), 511u);
}

TEST(TeapotControlNet, TeapotSizedAndSymmetric) {
    const TeapotControlNet net = buildTeapotControlNet();
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : net.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_NEAR(lo.y, -0.48f, 0.02f);
    EXPECT_NEAR(hi.y, 0.40f, 0.02f);
    EXPECT_NEAR(lo.z, -0.56f, 0.02f); // body radius, mirror-symmetric about z = 0
    EXPECT_NEAR(hi.z, 0.56f, 0.02f);
    EXPECT_LT(lo.x, -0.7f); // spout and handle stick out on both sides
    EXPECT_GT(hi.x, 0.7f);
}
