#pragma once

#include "render/LightAtlasTexture.h"
#include "render/LitMesh.h"
#include "render/NearestFirst.h"
#include "scene/StaticSurfacesBake.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

// The maze and the roof with their still light (a StaticSurfacesBake) on the GPU, for the software
// path. Their meshes are drawn from copies that carry the atlas coordinates, the maze in two parts:
// the walls that stand above the floor, nearest to the eye first (see NearestFirst), and the rest
// (floors, the pits' floors and their sides below the floor), which hides nothing a later draw could
// reject.
//
// Ownership: owns the atlas texture and the meshes (each deletes its GL objects once); not copyable.
// Needs a current OpenGL context from construction to destruction.
class StaticSurfaces {
  public:
    // Makes the atlas's texture and the meshes. Needs a current OpenGL context.
    explicit StaticSurfaces(const StaticSurfacesBake& baked);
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
