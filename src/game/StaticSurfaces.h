#pragma once

#include "render/LightAtlasTexture.h"
#include "render/LitMesh.h"
#include "render/NearestFirst.h"
#include "render/PointLight.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

// The maze and the roof with the light that never changes on them baked into a light atlas at
// start-up, for the software path: the lightmap, the walls' height shade, the ambient floor and the
// lava lights' diffuse sum (see LightAtlas and StaticLight). Their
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

    // The atlas, and how many of its meshes are the maze's (the roof's follow).
    struct Baked {
        LightAtlas atlas;
        std::size_t mazeMeshes = 0;
    };
    // Bakes the still light of the maze and the roof from the game's files (their models, placed as
    // the scene places them, and the lightmap, decoded as the driver decodes it) under `lights`.
    // Needs no GL context and touches nothing shared, so start-up runs it on another thread while the
    // window opens and the textures load. A model that cannot be read is left out, a lightmap that
    // cannot be read is dark; the scene's own loading reports either.
    static Baked bake(const std::vector<PointLight>& lights);

    // Makes the atlas's texture and the meshes. Needs a current OpenGL context.
    explicit StaticSurfaces(const Baked& baked);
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
