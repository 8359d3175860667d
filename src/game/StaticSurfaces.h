#pragma once

#include "framework/Texture.h"
#include "render/LightAtlasTexture.h"
#include "render/LitMesh.h"
#include "render/Model.h"
#include "render/NearestFirst.h"
#include "render/PointLight.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

// The maze and the roof with the light that never changes on them baked into a light atlas at
// start-up, for the software path: the lightmap (read back from its texture), the walls' height
// shade, the ambient floor and the lava lights' diffuse sum (see LightAtlas and StaticLight). Their
// meshes are drawn from copies that carry the atlas coordinates, the maze in two parts: the walls
// that stand above the floor, nearest to the eye first (see NearestFirst), and the rest (floors, the
// pits' floors and their sides below the floor), which hides nothing a later draw could reject.
//
// Ownership: owns the atlas texture and the meshes (each deletes its GL objects once); not copyable.
// Needs a current OpenGL context from construction to destruction.
class StaticSurfaces {
  public:
    // Metres between the maze's samples in the atlas along world x, y and z. Across the ground plane
    // they fall on the lightmap's own texel centres, so the atlas keeps all of its detail; upwards the
    // light only changes smoothly (the walls' height shade, the lava lights).
    static constexpr glm::vec3 kMazeSpacing{0.0625f, 0.125f, 0.0625f};
    // The roof's, on every other texel centre of the lightmap: it is twice as large as the open floor
    // under it (most of it hides over the rock) and its soot halves the light's detail.
    static constexpr glm::vec3 kRoofSpacing{0.125f, 0.125f, 0.125f};

    // `roofMatrix` places the roof model in the world (the maze sits at the origin).
    StaticSurfaces(const Model& maze, const Model& roof, const glm::mat4& roofMatrix, const Texture& lightmap,
                   const std::vector<PointLight>& lights);
    StaticSurfaces(const StaticSurfaces&) = delete;
    StaticSurfaces& operator=(const StaticSurfaces&) = delete;

    // Binds the atlas to `unit` for the active program (its "lightAtlas" and "lightAtlasScale").
    void useAtlas(const ShaderProgram& shader, int unit) const;
    // Draw with the current program, its "model" uniform set by the caller (the maze at the origin,
    // the roof with the roof's model matrix). `eye` in world space.
    void drawWalls(const glm::vec3& eye) const;
    void drawFloors() const;
    void drawRoof() const;

  private:
    // The maze's part and its walls' corners in the world.
    struct MazePart {
        LightAtlas::LitMeshData mesh;
        std::vector<glm::vec3> corners;
    };
    // Meshes: the maze's, then the roof's.
    StaticSurfaces(const LightAtlas& baked, std::size_t mazeMeshes);
    static MazePart mazePart(const LightAtlas& baked, std::size_t mazeMeshes, bool walls);
    StaticSurfaces(const LightAtlas& baked, const MazePart& walls, const MazePart& floors,
                   std::size_t mazeMeshes);

    LightAtlasTexture atlas;
    LitMesh walls;
    NearestFirst wallOrder;
    LitMesh floors;
    std::vector<LitMesh> roof;
};
