#include "render/LightAtlas.h"

#include "render/SplitWork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

namespace {

// Patches are matched on their plane and rectangle to a tenth of a millimetre.
constexpr float kKeyResolution = 1e4f;

struct Patch {
    glm::vec3 planeNormal{0.0f}; // unit, geometric
    float planeOffset = 0.0f;    // dot(planeNormal, p) on the plane
    glm::vec3 lightNormal{0.0f}; // what the light function is asked with
    int axis = 0;                // the normal's largest component: the plane is read along the other two
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 start{0.0f}; // plane coordinates of the first interior sample, at or before min
    glm::vec2 step{1.0f};  // metres between samples along u and v
    glm::ivec2 samples{0}; // interior samples along u and v
    glm::ivec2 corner{0};  // atlas texel of the patch's first (border) texel
    glm::ivec2 size() const { return samples + 2; }
};

// The two world axes a plane facing along `axis` is read along, as (u, v).
glm::ivec2 planeAxes(int axis) {
    switch (axis) {
    case 0:
        return {2, 1};
    case 1:
        return {0, 2};
    default:
        return {0, 1};
    }
}

int dominantAxis(const glm::vec3& n) {
    const glm::vec3 a = glm::abs(n);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

long keyOf(float value) {
    return std::lround(value * kKeyResolution);
}

// The world point of a patch's plane at plane coordinates (u, v).
glm::vec3 pointOnPlane(const Patch& patch, const glm::vec2& uv) {
    const glm::ivec2 axes = planeAxes(patch.axis);
    glm::vec3 p(0.0f);
    p[axes.x] = uv.x;
    p[axes.y] = uv.y;
    const glm::vec3& n = patch.planeNormal;
    p[patch.axis] = (patch.planeOffset - n[axes.x] * uv.x - n[axes.y] * uv.y) / n[patch.axis];
    return p;
}

// Rows of patches, tallest first, each row as high as its first patch.
glm::ivec2 pack(std::vector<Patch>& patches, int atlasWidth) {
    int width = atlasWidth;
    for (const Patch& patch : patches)
        width = std::max(width, patch.size().x);
    std::vector<std::size_t> order(patches.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return patches[a].size().y > patches[b].size().y; });
    glm::ivec2 cursor(0);
    int rowHeight = 0;
    for (std::size_t i : order) {
        Patch& patch = patches[i];
        if (cursor.x + patch.size().x > width) {
            cursor = {0, cursor.y + rowHeight};
            rowHeight = 0;
        }
        patch.corner = cursor;
        cursor.x += patch.size().x;
        rowHeight = std::max(rowHeight, patch.size().y);
    }
    return {width, cursor.y + rowHeight};
}

} // namespace

LightAtlas LightAtlas::bake(const std::vector<Source>& sources, const glm::vec3& gridOrigin, int atlasWidth,
                            const LightFunction& light) {
    LightAtlas atlas;
    atlas.meshes.resize(sources.size());

    // Each kept triangle: its source, its first index and its patch.
    struct Triangle {
        std::size_t source;
        std::size_t first;
        std::size_t patch;
    };
    std::vector<Triangle> triangles;
    std::vector<Patch> patches;
    std::map<std::array<long, 9>, std::size_t> patchByKey;

    for (std::size_t s = 0; s < sources.size(); ++s) {
        const std::vector<Vertex>& vertices = *sources[s].vertices;
        const std::vector<std::uint32_t>& indices = *sources[s].indices;
        const glm::mat4& model = sources[s].modelMatrix;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
            if (indices[first] >= vertices.size() || indices[first + 1] >= vertices.size() ||
                indices[first + 2] >= vertices.size())
                continue;
            glm::vec3 p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = glm::vec3(model * glm::vec4(vertices[indices[first + k]].position, 1.0f));
            const glm::vec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
            const float area = glm::length(cross);
            if (!(area > 1e-8f))
                continue;
            Patch patch;
            patch.planeNormal = cross / area;
            patch.planeOffset = glm::dot(patch.planeNormal, p[0]);
            patch.axis = dominantAxis(patch.planeNormal);
            // The light is asked as the shaders see the surface: with the (flat) normal of the
            // triangle's last vertex.
            const glm::vec3 vertexNormal = normalMatrix * vertices[indices[first + 2]].normal;
            patch.lightNormal =
                glm::length(vertexNormal) > 0.0f ? glm::normalize(vertexNormal) : patch.planeNormal;
            const glm::ivec2 axes = planeAxes(patch.axis);
            patch.min = glm::vec2(p[0][axes.x], p[0][axes.y]);
            patch.max = patch.min;
            for (const glm::vec3& corner : p) {
                patch.min = glm::min(patch.min, glm::vec2(corner[axes.x], corner[axes.y]));
                patch.max = glm::max(patch.max, glm::vec2(corner[axes.x], corner[axes.y]));
            }
            const std::array<long, 9> key = {
                static_cast<long>(s),       keyOf(patch.planeNormal.x), keyOf(patch.planeNormal.y),
                keyOf(patch.planeNormal.z), keyOf(patch.planeOffset),   keyOf(patch.min.x),
                keyOf(patch.min.y),         keyOf(patch.max.x),         keyOf(patch.max.y)};
            const auto [found, added] = patchByKey.emplace(key, patches.size());
            if (added) {
                // The samples lie on the world's lattice, so patches sharing a plane or an edge sample the
                // light at the same places.
                const glm::vec2 origin(gridOrigin[axes.x], gridOrigin[axes.y]);
                patch.step = glm::vec2(sources[s].spacing[axes.x], sources[s].spacing[axes.y]);
                const glm::vec2 first = glm::floor((patch.min - origin) / patch.step + 1e-4f);
                const glm::vec2 last = glm::ceil((patch.max - origin) / patch.step - 1e-4f);
                patch.start = origin + first * patch.step;
                patch.samples = glm::ivec2(last - first) + 1;
                patches.push_back(patch);
            }
            triangles.push_back({s, first, found->second});
        }
    }
    if (patches.empty())
        return atlas;

    const glm::ivec2 extent = pack(patches, atlasWidth);
    atlas.width = extent.x;
    atlas.height = extent.y;

    // Light per texel in floats until the scale is known; texels outside every patch stay dark. The
    // patches are shared out among the processor's cores: each writes only its own texels.
    std::vector<glm::vec3> values(static_cast<std::size_t>(atlas.width) * atlas.height, glm::vec3(0.0f));
    const auto bakePatches = [&](std::size_t firstPatch, std::size_t stride) {
        for (std::size_t p = firstPatch; p < patches.size(); p += stride) {
            const Patch& patch = patches[p];
            for (int j = 0; j < patch.size().y; ++j) {
                for (int i = 0; i < patch.size().x; ++i) {
                    const glm::vec2 uv = patch.start + glm::vec2(i - 1, j - 1) * patch.step;
                    const std::size_t texel =
                        static_cast<std::size_t>(patch.corner.y + j) * atlas.width + (patch.corner.x + i);
                    values[texel] =
                        glm::max(light(pointOnPlane(patch, uv), patch.lightNormal), glm::vec3(0.0f));
                }
            }
        }
    };
    splitWork(bakePatches);
    float largest = 0.0f;
    for (const glm::vec3& value : values)
        largest = std::max({largest, value.r, value.g, value.b});
    atlas.scale = largest > 0.0f ? largest : 1.0f;
    atlas.texels.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t texel = 3u << 30;
        for (int channel = 0; channel < 3; ++channel) {
            const float coded = std::sqrt(values[i][channel] / atlas.scale);
            texel |= static_cast<std::uint32_t>(coded * 1023.0f + 0.5f) << (10 * channel);
        }
        atlas.texels[i] = texel;
    }

    // Every kept triangle with vertices of its own, pointing at its patch's texels. A point (u, v)
    // of the plane lies at texel coordinate corner + 1.5 + (uv - start) / step, the first
    // interior sample's centre being corner + 1.5 (in steps along each axis).
    for (const Triangle& triangle : triangles) {
        const Source& source = sources[triangle.source];
        const Patch& patch = patches[triangle.patch];
        const glm::ivec2 axes = planeAxes(patch.axis);
        LitMeshData& mesh = atlas.meshes[triangle.source];
        for (int k = 0; k < 3; ++k) {
            const Vertex& vertex = (*source.vertices)[(*source.indices)[triangle.first + k]];
            const glm::vec3 world = glm::vec3(source.modelMatrix * glm::vec4(vertex.position, 1.0f));
            const glm::vec2 uv(world[axes.x], world[axes.y]);
            const glm::vec2 texel = glm::vec2(patch.corner) + 1.5f + (uv - patch.start) / patch.step;
            LitVertex lit;
            lit.position = vertex.position;
            lit.normal = vertex.normal;
            lit.texCoords = vertex.texCoords;
            lit.lightCoords = texel / glm::vec2(atlas.width, atlas.height);
            mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
            mesh.vertices.push_back(lit);
        }
    }
    return atlas;
}

glm::vec3 LightAtlas::at(int x, int y) const {
    const std::uint32_t texel = texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    const glm::vec3 coded = glm::vec3(texel & 1023u, (texel >> 10) & 1023u, (texel >> 20) & 1023u) / 1023.0f;
    return coded * coded * scale;
}
