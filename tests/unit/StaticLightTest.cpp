#include "render/StaticLight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A lightmap of one grey level everywhere.
std::vector<std::uint8_t> uniformLightmap(int size, std::uint8_t level) {
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * size * 4, level);
    return texels;
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], 1e-5f) << "channel " << c;
}

} // namespace

// The shaders' still light on open floor: lightmap times the gain plus the ambient floor; walls are
// darker at their foot and under the roof, full between.
TEST(StaticLight, LightmapGainHeightShadeAndAmbient) {
    const StaticLight light(uniformLightmap(4, 204), 4, 4, {});
    const float open = 0.8f * 0.95f + 0.04f;
    struct Case {
        glm::vec3 position;
        glm::vec3 normal;
        float expected;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 2.0f}, {0, 1, 0}, open},                         // floor
        {{1.0f, 6.0f, 2.0f}, {0, -1, 0}, open},                        // roof: flat, no height shade
        {{1.0f, 0.0f, 2.0f}, {1, 0, 0}, 0.8f * 0.95f * 0.6f + 0.04f},  // foot of a wall
        {{1.0f, 2.5f, 2.0f}, {0, 0, -1}, open},                        // middle of a wall
        {{1.0f, 6.0f, 2.0f}, {-1, 0, 0}, 0.8f * 0.95f * 0.6f + 0.04f}, // top of a wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.y);
        expectNear(light(c.position, c.normal), glm::vec3(c.expected));
    }
}

// Filtered between the four nearest texels, repeating past the edges, like a magnified GL_REPEAT
// texture; the glow's colour keeps half its saturation.
TEST(StaticLight, ReadsTheLightmapAsTheGpuFiltersIt) {
    // 2 x 1 texels: red, then blue.
    const std::vector<std::uint8_t> texels = {255, 0, 0, 255, 0, 0, 255, 255};
    const StaticLight light(texels, 2, 1, {});
    expectNear(light.lightmapAt({0.25f, 0.5f}), {1, 0, 0});
    expectNear(light.lightmapAt({0.5f, 0.5f}), {0.5f, 0, 0.5f});
    expectNear(light.lightmapAt({0.0f, 0.5f}), {0.5f, 0, 0.5f}); // between the last and the first texel
    expectNear(light.lightmapAt({1.25f, 0.5f}), {1, 0, 0});

    // Pure red read on the floor: half desaturated towards its brightest channel.
    const StaticLight red({255, 0, 0, 255}, 1, 1, {});
    expectNear(red({0, 0, 0}, {0, 1, 0}), glm::vec3(1.0f, 0.5f, 0.5f) * 0.95f + 0.04f);
}

// Each point light adds its colour times the facing and the attenuation 1 / (c + l d + q d^2); a
// surface facing away gets nothing from it. A lightmap without texels reads black.
TEST(StaticLight, PointLightsAddTheirDiffuseShare) {
    const std::vector<PointLight> lights = {{{1.0f, 0.5f, 0.1f}, {0.0f, 2.0f, 0.0f}, {1.0f, 0.2f, 0.05f}}};
    const StaticLight light({}, 0, 0, lights);
    // 2 m straight above the floor point: facing 1, attenuation 1 / (1 + 0.4 + 0.2).
    expectNear(light({0, 0, 0}, {0, 1, 0}), glm::vec3(0.04f) + glm::vec3(1.0f, 0.5f, 0.1f) / 1.6f);
    // A wall's foot 2 m aside and 2 m below the light: facing away it gets only the ambient floor,
    // facing the light it gets cos 45 degrees over 2 sqrt(2) m.
    expectNear(light({2, 0, 0}, {1, 0, 0}), glm::vec3(0.04f));
    const float d = std::sqrt(8.0f);
    expectNear(light({2, 0, 0}, {-1, 0, 0}), glm::vec3(0.04f) + glm::vec3(1.0f, 0.5f, 0.1f) * (2.0f / d) /
                                                                    (1.0f + 0.2f * d + 0.05f * 8.0f));
}
