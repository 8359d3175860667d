#include "game/StaticSurfaces.h"

#include "render/StaticLight.h"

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

StaticSurfaces::StaticSurfaces(const LightAtlas& baked, std::size_t mazeMeshes) : atlas(baked) {
    for (std::size_t i = 0; i < baked.meshes.size(); ++i)
        (i < mazeMeshes ? maze : roof).emplace_back(baked.meshes[i]);
}

void StaticSurfaces::useAtlas(const ShaderProgram& shader, int unit) const {
    atlas.use(shader, unit);
}

void StaticSurfaces::drawMaze() const {
    for (const LitMesh& mesh : maze)
        mesh.draw();
}

void StaticSurfaces::drawRoof() const {
    for (const LitMesh& mesh : roof)
        mesh.draw();
}
