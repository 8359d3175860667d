#pragma once

#include "render/Vertex.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

// Light that never changes, baked once into one texture for geometry that never moves: each group of
// coplanar triangles sharing a rectangle (a wall's face, a floor cell, the roof) gets its own patch of
// texels, so a software rasterizer reads a surface's whole still light with one filtered texel fetch
// instead of working it out per pixel.
//
// A patch's texels sample the light on the patch's plane at the points of a world-aligned lattice
// (every `spacing[axis]` metres of its source from `gridOrigin` along each world axis) that cover its
// rectangle, with one more texel on every side: bilinear filtering anywhere on the rectangle then only
// blends samples of the same plane, and neighbouring patches meet without a seam because they sample
// the same light at the same places. Texel values are the square root of the light divided by `scale`
// (the largest channel anywhere), 10 bits per channel: the final colour must stay within a fraction
// of an 8-bit level of the light summed per pixel, which 8-bit texels miss by up to a level, and
// 10-bit ones filter faster than 16-bit ones in a software renderer.
//
// The baked triangles come back in their input order with vertices of their own (a vertex shared by
// two patches is split), each with its texture coordinates in the atlas.
//
// Pure logic: no GL calls.
struct LightAtlas {
    // A vertex of a baked mesh: as in the model file, plus where its light lies in the atlas
    // ([0, 1] texture coordinates, v along the texel rows).
    struct LitVertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f};
        glm::vec2 texCoords{0.0f};
        glm::vec2 lightCoords{0.0f};
    };
    struct LitMeshData {
        std::vector<LitVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    // One mesh to bake: triangles (three indices each) in model coordinates, placed in the world by
    // `modelMatrix`, which must be rigid, and sampled every `spacing` metres along world x, y and z.
    struct Source {
        const std::vector<Vertex>* vertices;
        const std::vector<std::uint32_t>* indices;
        glm::mat4 modelMatrix;
        glm::vec3 spacing;
    };
    // The still light at a world position (metres) on a surface facing `normal` (unit, world space).
    // Called from several threads at once, so it must not change anything it shares.
    using LightFunction = std::function<glm::vec3(const glm::vec3& position, const glm::vec3& normal)>;

    int width = 0;
    int height = 0;
    float scale = 1.0f;
    // width * height, row 0 first, each red | green << 10 | blue << 20 | 3 << 30 (alpha 1), as
    // GL_UNSIGNED_INT_2_10_10_10_REV lays out GL_RGBA.
    std::vector<std::uint32_t> texels;
    std::vector<LitMeshData> meshes; // one per source, in order

    // Bakes every source's triangles into patches packed in rows of a texture `atlasWidth` texels wide
    // (wider if a patch needs it) and as high as they need. Indices out of range and degenerate
    // triangles are left out. No triangles give an empty atlas (no texels) and empty meshes.
    static LightAtlas bake(const std::vector<Source>& sources, const glm::vec3& gridOrigin, int atlasWidth,
                           const LightFunction& light);

    // The stored light of a texel, back in light units.
    glm::vec3 at(int x, int y) const;
};
