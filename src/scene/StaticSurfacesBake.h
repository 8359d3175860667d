#pragma once

#include "game/PointLight.h"
#include "render/LightAtlas.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

// The still light of the maze and the roof baked into a light atlas, for the software path: the
// lightmap, the walls' height shade, the ambient floor and the lava lights' diffuse sum (see
// LightAtlas and StaticLight). Pure CPU work: StaticSurfaces makes the GL objects from it.
struct StaticSurfacesBake {
    // Metres between the maze's samples in the atlas along world x, y and z. Across the ground plane
    // they fall on the lightmap's own texel centres, so the atlas keeps all of its detail; upwards the
    // light only changes smoothly (the walls' height shade, the lava lights).
    static constexpr glm::vec3 kMazeSpacing{0.0625f, 0.125f, 0.0625f};
    // The roof's, on every other texel centre of the lightmap: it is twice as large as the open floor
    // under it (most of it hides over the rock) and its soot halves the light's detail.
    static constexpr glm::vec3 kRoofSpacing{0.125f, 0.125f, 0.125f};

    // Bakes the still light of the maze and the roof from the game's files (their models, placed as
    // the scene places them, and the lightmap, decoded as the driver decodes it) under `lights`.
    // Needs no GL context and touches nothing shared, so start-up runs it on another thread while the
    // window opens and the textures load. A model that cannot be read is left out, a lightmap that
    // cannot be read is dark; the scene's own loading reports either.
    static StaticSurfacesBake bake(const std::vector<PointLight>& lights);

    LightAtlas atlas;
    // How many of the atlas's meshes are the maze's (the roof's follow).
    std::size_t mazeMeshes = 0;
};
