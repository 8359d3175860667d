#pragma once

#include "framework/Texture.h"
#include "game/DoorAnimation.h"
#include "game/LavaPool.h"
#include "render/Camera.h"
#include "render/LightVolumeTexture.h"
#include "render/Model.h"
#include "render/ShaderProgram.h"
#include "render/VideoTexture.h"

#include <glm/glm.hpp>

#include <vector>

// Draws the world once per frame, in a fixed order: maze (with the baked lightmap), roof, the seven
// lava pools, the door (advancing its animation), the crate, the TV playing the video, and the key
// while it lies on the floor.
//
// With a depth shader, the same objects are first drawn depth-only and the colour pass then runs
// with GL_LEQUAL and depth writes off, so each pixel is shaded once; the depth function and mask are
// back to GL_LESS and writing when the pass ends.
//
// Texture units: 0 holds the object's colour texture (the video frame for the TV); 1 holds the
// lightmap from the maze draw on; 2 the light volume when there is one. Uniforms are set by name. The pass
// changes no enable state. It references, never owns, what the entry function created; all of it outlives the
// pass.
struct ScenePass {
    ShaderProgram& modelShader;
    ShaderProgram& lavaShader;
    Model& maze;
    Model& roof;
    Model& lava;
    Model& door;
    Model& crate;
    Model& tv;
    Model& key;
    const Texture& mazeTexture;
    const Texture& mazeLightmap;
    const Texture& lavaTexture;
    const Texture& doorTexture;
    const Texture& crateTexture;
    const Texture& keyTexture;
    VideoTexture& video;
    const std::vector<LavaPool>& lavaPools;
    DoorAnimation& doorAnimation;
    // Positions only ("model", "view", "projection"); null draws without the depth-only pass.
    const ShaderProgram* depthShader = nullptr;
    // The scene shader's light-volume variant for the maze, the roof, the door and the crate, and the
    // volume (unit 2) it and the lava read; with a volume, lavaShader must be the lava shader's
    // light-volume variant too. Null draws them with modelShader and its light loop, like the key.
    const ShaderProgram* mazeShader = nullptr;
    const LightVolumeTexture* lightVolume = nullptr;

    // `crateModelMatrix` is the crate body's pose this frame (world space), or null while there is no
    // crate body: the crate is then not drawn. `time` is the clock in seconds that animates the lava.
    // `showNormals` draws every surface's normal as its colour instead.
    void render(const Camera& camera, float deltaTime, float time, const glm::mat4* crateModelMatrix,
                bool showNormals) const;

  private:
    // One model with its colour texture through a scene-shader program, which must be active.
    void drawTextured(const ShaderProgram& shader, const Model& model, const Texture& texture,
                      const glm::mat4& modelMatrix) const;
};

// The TV's placement: a quad in the model's x = 0 plane becomes a screen in the world plane
// x = -11.2288, 3 m up, facing -X.
glm::mat4 tvModelMatrix();

// A lava pool's model matrix: translation to the pool, turned 90 degrees about +Y when rotated.
glm::mat4 lavaModelMatrix(const LavaPool& pool);
