#pragma once

#include "framework/Texture.h"
#include "game/GameModels.h"
#include "game/GamePrograms.h"
#include "game/GameSession.h"
#include "game/GameTextures.h"
#include "game/StaticSurfaces.h"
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
// mask and the colour mask are as they were when the pass ends. With static surfaces (software
// path), the maze and the roof are drawn from their baked copies with the light-atlas program; with
// a light volume, the door and the crate (and without static surfaces the maze and the roof) are
// drawn with the volume's surfaces program and the lava with the lava program's variant, reading
// the volume instead of looping over the lights; on the software path the TV has a program of its
// own.
//
// Texture units: 0 holds the object's colour texture (the video frame for the TV); 1 holds the
// lightmap from the maze draw on; 2 the light volume and 3 the light atlas when there are. Uniforms
// are set by name.
//
// Ownership: references, never owns, what the entry function created; all of it outlives the pass.
class ScenePass {
  public:
    // `lightVolume` and `staticSurfaces` are null without the software path's volume and atlas.
    ScenePass(const GamePrograms& programs, const GameModels& models, const GameTextures& textures,
              const VideoTexture& video, const std::vector<PointLight>& lavaLights,
              const LightVolumeTexture* lightVolume, const StaticSurfaces* staticSurfaces);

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
    const StaticSurfaces* staticSurfaces;
};
