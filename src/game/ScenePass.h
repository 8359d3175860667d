#pragma once

#include "framework/Texture.h"
#include "game/GameModels.h"
#include "game/GamePrograms.h"
#include "game/GameSession.h"
#include "game/GameTextures.h"
#include "render/LightVolumeTexture.h"
#include "render/Model.h"
#include "render/PointLight.h"
#include "render/ShaderProgram.h"
#include "render/VideoTexture.h"

#include <glm/glm.hpp>

#include <vector>

// Draws the world once per frame as the session shows it, in a fixed order: maze (with the baked
// lightmap), roof, the seven lava pools, the door, the crate, the TV playing the video, and the key
// while it lies on the floor. It reads the session and changes nothing in it.
//
// Lights: the lava lights go to the model and lava programs at the start of every pass. With a depth
// program (software path), the same objects are first drawn depth-only and the colour pass then runs
// with GL_LEQUAL and depth writes off, so each pixel is shaded once; the depth function, the depth
// mask and the colour mask are as they were when the pass ends. With a light volume, the maze, roof,
// door and crate are drawn with the surfaces' program (bakedLight) and the lava with the lava
// program's variant, reading the volume instead of looping over the lights.
//
// Texture units: 0 holds the object's colour texture (the video frame for the TV); 1 holds the
// lightmap from the maze draw on; 2 the light volume when there is one. Uniforms are set by name.
//
// Ownership: references, never owns, what the entry function created; all of it outlives the pass.
class ScenePass {
  public:
    // `lightVolume` is null without the software path's volume.
    ScenePass(const GamePrograms& programs, const GameModels& models, const GameTextures& textures,
              const VideoTexture& video, const std::vector<PointLight>& lavaLights,
              const LightVolumeTexture* lightVolume);

    // `showNormals` draws every surface's normal as its colour instead.
    void render(const GameSession& session, bool showNormals) const;

  private:
    // One model with its colour texture through a scene-shader program, which must be active.
    void drawTextured(const ShaderProgram& shader, const Model& model, const Texture& texture,
                      const glm::mat4& modelMatrix) const;
    void drawDepth(const GameSession& session, const glm::mat4& view, const glm::mat4& projection) const;

    const GamePrograms& programs;
    const GameModels& models;
    const GameTextures& textures;
    const VideoTexture& video;
    const std::vector<PointLight>& lavaLights;
    const LightVolumeTexture* lightVolume;
};
