#include "render/LightAtlas.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// A rectangle as two triangles, counter-clockwise seen from the side `normal` points to.
void addQuad(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, const glm::vec3& corner,
             const glm::vec3& right, const glm::vec3& up) {
    const glm::vec3 normal = glm::normalize(glm::cross(right, up));
    const std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& p : {corner, corner + right, corner + right + up, corner + up}) {
        Vertex v;
        v.position = p;
        v.normal = normal;
        vertices.push_back(v);
    }
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + k);
}

// The atlas filtered between its four nearest texels at texture coordinates `uv`, as GL_LINEAR
// filters it (clamped to the edge).
glm::vec3 filtered(const LightAtlas& atlas, const glm::vec2& uv) {
    const glm::vec2 t = uv * glm::vec2(atlas.width, atlas.height) - 0.5f;
    const glm::vec2 base = glm::floor(t);
    const glm::vec2 f = t - base;
    const auto at = [&](int x, int y) {
        return atlas.at(std::clamp(x, 0, atlas.width - 1), std::clamp(y, 0, atlas.height - 1));
    };
    const int x = static_cast<int>(base.x);
    const int y = static_cast<int>(base.y);
    return glm::mix(glm::mix(at(x, y), at(x + 1, y), f.x), glm::mix(at(x, y + 1), at(x + 1, y + 1), f.x),
                    f.y);
}

// A light that changes linearly in space and with the surface's facing: bilinear filtering between
// the atlas's samples reproduces it exactly, so any mistake in placing a patch, its samples or a
// vertex's atlas coordinates shows.
glm::vec3 linearLight(const glm::vec3& p, const glm::vec3& n) {
    return glm::vec3(2.0f + 0.3f * p.x + 0.1f * p.y, 2.0f - 0.2f * p.z + 0.05f * p.x,
                     1.0f + 0.5f * n.x + 0.25f * n.z);
}

} // namespace

// Walls facing each way, a floor and a roof facing down, one of them placed by a model matrix, baked
// together: anywhere on any triangle, the atlas read at the interpolated atlas coordinates gives the
// light at that point, as the fragment shader would read it.
TEST(LightAtlas, ReadAnywhereOnATriangleItGivesTheLightThere) {
    std::vector<Vertex> maze;
    std::vector<std::uint32_t> mazeIndices;
    addQuad(maze, mazeIndices, {0, 0, 0}, {3, 0, 0}, {0, 6, 0});         // facing +z
    addQuad(maze, mazeIndices, {3, 0, -2}, {-3, 0, 0}, {0, 6, 0});       // facing -z
    addQuad(maze, mazeIndices, {3, 0, 0}, {0, 0, -2}, {0, 6, 0});        // facing +x
    addQuad(maze, mazeIndices, {0, -3, -2}, {0, 0, 2}, {0, 9, 0});       // facing -x, from a pit
    addQuad(maze, mazeIndices, {0, 0, 0}, {3, 0, 0}, {0, 0, -2});        // floor, facing up
    addQuad(maze, mazeIndices, {0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, -1}); // a second floor patch
    std::vector<Vertex> roof;
    std::vector<std::uint32_t> roofIndices;
    addQuad(roof, roofIndices, {0, 0, 0}, {0, 0, -2}, {3, 0, 0}); // facing down at local y = 0
    const glm::mat4 roofMatrix = glm::translate(glm::mat4(1.0f), {0.0f, 6.0f, 0.0f});

    // The roof sampled more coarsely than the rest.
    const LightAtlas atlas = LightAtlas::bake({{&maze, &mazeIndices, glm::mat4(1.0f), {0.25f, 0.5f, 0.25f}},
                                               {&roof, &roofIndices, roofMatrix, {0.5f, 0.5f, 0.75f}}},
                                              {0.125f, 0.0f, 0.125f}, 64, linearLight);
    ASSERT_EQ(atlas.meshes.size(), 2u);
    EXPECT_EQ(atlas.meshes[0].indices.size(), mazeIndices.size());
    EXPECT_EQ(atlas.meshes[1].indices.size(), roofIndices.size());
    EXPECT_EQ(atlas.texels.size(), static_cast<std::size_t>(atlas.width) * atlas.height);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::mat4 placements[2] = {glm::mat4(1.0f), roofMatrix};
    for (std::size_t m = 0; m < 2; ++m) {
        const LightAtlas::LitMeshData& mesh = atlas.meshes[m];
        for (std::size_t first = 0; first < mesh.indices.size(); first += 3) {
            const LightAtlas::LitVertex* v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = &mesh.vertices[mesh.indices[first + k]];
            for (int sample = 0; sample < 20; ++sample) {
                float a = unit(random);
                float b = unit(random);
                if (a + b > 1.0f) {
                    a = 1.0f - a;
                    b = 1.0f - b;
                }
                const float c = 1.0f - a - b;
                const glm::vec3 local = a * v[0]->position + b * v[1]->position + c * v[2]->position;
                const glm::vec3 world = glm::vec3(placements[m] * glm::vec4(local, 1.0f));
                const glm::vec2 uv = a * v[0]->lightCoords + b * v[1]->lightCoords + c * v[2]->lightCoords;
                const glm::vec3 expected = linearLight(world, v[2]->normal);
                const glm::vec3 read = filtered(atlas, uv);
                for (int channel = 0; channel < 3; ++channel)
                    // Within the texels' precision: half a step of the coded square root.
                    ASSERT_NEAR(read[channel], expected[channel],
                                std::sqrt(expected[channel] * atlas.scale) / 1023.0f + 1e-4f)
                        << "mesh " << m << " triangle " << first / 3 << " at " << world.x << ", " << world.y
                        << ", " << world.z;
            }
        }
    }
}

// The light is only ever asked at the lattice's points, so neighbouring patches agree where they meet;
// a patch's triangles keep the model's vertices but for their atlas coordinates.
TEST(LightAtlas, SamplesOnlyTheWorldLattice) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    addQuad(vertices, indices, {-1.3f, 0, 0.7f}, {2.2f, 0, 0}, {0, 3.1f, 0});
    addQuad(vertices, indices, {0.9f, 0, 0.7f}, {0, 0, -1.7f}, {0, 3.1f, 0});
    addQuad(vertices, indices, {-1.3f, 0, 0.7f}, {2.2f, 0, 0}, {0, 0, -1.7f});
    const glm::vec3 spacing(0.25f, 0.5f, 0.125f);
    const glm::vec3 origin(0.1f, -0.2f, 0.05f);
    const auto onLattice = [&](const glm::vec3& p, const glm::vec3& n) {
        // The coordinate along the normal is the plane's own; the other two must be lattice steps.
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(n[axis]) > 0.5f)
                continue;
            const float steps = (p[axis] - origin[axis]) / spacing[axis];
            if (std::abs(steps - std::round(steps)) > 1e-3f)
                return glm::vec3(0.5f);
        }
        return glm::vec3(1.0f);
    };
    const LightAtlas atlas =
        LightAtlas::bake({{&vertices, &indices, glm::mat4(1.0f), spacing}}, origin, 32, onLattice);
    ASSERT_FALSE(atlas.texels.empty());
    int patchTexels = 0;
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 0; x < atlas.width; ++x) {
            const glm::vec3 value = atlas.at(x, y);
            if (value.r > 0.0f) {
                ++patchTexels;
                EXPECT_NEAR(value.r, 1.0f, 1e-4f) << "texel " << x << ", " << y;
            }
        }
    EXPECT_GT(patchTexels, 0);

    ASSERT_EQ(atlas.meshes.size(), 1u);
    const LightAtlas::LitMeshData& mesh = atlas.meshes[0];
    ASSERT_EQ(mesh.indices.size(), indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        EXPECT_EQ(mesh.vertices[mesh.indices[i]].position, vertices[indices[i]].position);
        EXPECT_EQ(mesh.vertices[mesh.indices[i]].normal, vertices[indices[i]].normal);
        const glm::vec2 uv = mesh.vertices[mesh.indices[i]].lightCoords;
        EXPECT_TRUE(uv.x > 0.0f && uv.x < 1.0f && uv.y > 0.0f && uv.y < 1.0f);
    }
}

TEST(LightAtlas, BrokenTrianglesAreLeftOutAndNothingGivesAnEmptyAtlas) {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    addQuad(vertices, indices, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    indices.insert(indices.end(), {0, 1, 9}); // past the vertices
    indices.insert(indices.end(), {0, 1, 1}); // no area
    indices.insert(indices.end(), {2, 3});    // not a whole triangle
    const auto light = [](const glm::vec3&, const glm::vec3&) { return glm::vec3(1.0f); };
    const LightAtlas atlas = LightAtlas::bake({{&vertices, &indices, glm::mat4(1.0f), glm::vec3(0.5f)}},
                                              glm::vec3(0.0f), 16, light);
    ASSERT_EQ(atlas.meshes.size(), 1u);
    EXPECT_EQ(atlas.meshes[0].indices.size(), 6u);

    const std::vector<Vertex> none;
    const std::vector<std::uint32_t> noIndices;
    const LightAtlas empty =
        LightAtlas::bake({{&none, &noIndices, glm::mat4(1.0f), glm::vec3(0.5f)}}, glm::vec3(0.0f), 16, light);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 0);
    EXPECT_TRUE(empty.texels.empty());
    ASSERT_EQ(empty.meshes.size(), 1u);
    EXPECT_TRUE(empty.meshes[0].vertices.empty());
}
