#include "game/StaticSurfaces.h"

#include "render/StaticLight.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The lightmap's top level as the driver holds it (decoded on the software path), RGBA8, row 0 first.
StaticLight stoneLight(const Texture& lightmap, const std::vector<PointLight>& lights) {
    GLint width = 0;
    GLint height = 0;
    std::vector<std::uint8_t> texels;
    if (lightmap.isValid()) {
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glBindTexture(GL_TEXTURE_2D, lightmap.getHandle());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        texels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    }
    return StaticLight(std::move(texels), width, height, lights);
}

} // namespace

StaticSurfaces::StaticSurfaces(const Model& maze, const Model& roof, const glm::mat4& roofMatrix,
                               const Texture& lightmap, const std::vector<PointLight>& lights)
    : StaticSurfaces(
          [&] {
              std::vector<LightAtlas::Source> sources;
              for (const Mesh& mesh : maze.meshes)
                  sources.push_back({&mesh.vertices, &mesh.indices, glm::mat4(1.0f), kMazeSpacing});
              for (const Mesh& mesh : roof.meshes)
                  sources.push_back({&mesh.vertices, &mesh.indices, roofMatrix, kRoofSpacing});
              const StaticLight light = stoneLight(lightmap, lights);
              // The lattice's points lie on the lightmap's texel centres: it spans world x and z from
              // -32 to 32 m, one texel every kMazeSpacing.x.
              const float half = 0.5f * kMazeSpacing.x;
              return LightAtlas::bake(
                  sources, glm::vec3(-32.0f + half, 0.0f, -32.0f + half), 1024,
                  [&light](const glm::vec3& p, const glm::vec3& n) { return light(p, n); });
          }(),
          maze.meshes.size()) {}

StaticSurfaces::StaticSurfaces(const LightAtlas& baked, std::size_t mazeMeshes)
    : StaticSurfaces(baked, mazePart(baked, mazeMeshes, true), mazePart(baked, mazeMeshes, false),
                     mazeMeshes) {}

StaticSurfaces::StaticSurfaces(const LightAtlas& baked, const MazePart& wallPart, const MazePart& floorPart,
                               std::size_t mazeMeshes)
    : atlas(baked), walls(wallPart.mesh), wallOrder(wallPart.corners), floors(floorPart.mesh) {
    for (std::size_t i = mazeMeshes; i < baked.meshes.size(); ++i)
        roof.emplace_back(baked.meshes[i]);
}

StaticSurfaces::MazePart StaticSurfaces::mazePart(const LightAtlas& baked, std::size_t mazeMeshes,
                                                  bool wanted) {
    MazePart part;
    for (std::size_t m = 0; m < mazeMeshes && m < baked.meshes.size(); ++m) {
        const LightAtlas::LitMeshData& mesh = baked.meshes[m];
        for (std::size_t first = 0; first + 2 < mesh.indices.size(); first += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[first]].position;
            const glm::vec3 b = mesh.vertices[mesh.indices[first + 1]].position;
            const glm::vec3 c = mesh.vertices[mesh.indices[first + 2]].position;
            // The maze sits at the origin: model coordinates are world coordinates.
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            const bool wall = std::abs(n.y) < 0.5f && std::max({a.y, b.y, c.y}) > 0.0f;
            if (wall != wanted)
                continue;
            for (std::size_t k = first; k < first + 3; ++k) {
                part.mesh.indices.push_back(static_cast<std::uint32_t>(part.mesh.vertices.size()));
                part.mesh.vertices.push_back(mesh.vertices[mesh.indices[k]]);
                part.corners.push_back(mesh.vertices[mesh.indices[k]].position);
            }
        }
    }
    return part;
}

void StaticSurfaces::useAtlas(const ShaderProgram& shader, int unit) const {
    atlas.use(shader, unit);
}

void StaticSurfaces::drawWalls(const glm::vec3& eye) const {
    walls.drawTriangles(wallOrder.order(eye));
}

void StaticSurfaces::drawFloors() const {
    floors.draw();
}

void StaticSurfaces::drawRoof() const {
    for (const LitMesh& mesh : roof)
        mesh.draw();
}
