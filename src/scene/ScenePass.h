#pragma once

#include "framework/Texture.h"
#include "game/GameSession.h"
#include "game/PointLight.h"
#include "render/LightVolumeTexture.h"
#include "render/Model.h"
#include "render/ShaderProgram.h"
#include "render/VideoTexture.h"
#include "scene/GameModels.h"
#include "scene/GamePrograms.h"
#include "scene/GameTextures.h"
#include "scene/StaticSurfaces.h"

#include <glm/glm.hpp>

#include <vector>

// Draws the world once per frame as the session shows it: maze (with the baked lightmap), roof, the
// seven lava pools, the door, the crate, the TV playing the video, and the key while it lies on the
// floor. It reads the session and changes nothing in it, and leaves the GL state's switches as it
// found them.
//
// Lights: the lava lights go to the model and lava programs at the start of every pass.
//
// On the reference path (a GPU) the draws come in a fixed order (maze, roof, lava, door, crate, TV,
// key), all but the lava with the model program. With static surfaces (software path) they come nearest first
// as far as that helps the depth test reject hidden fragments before they are shaded: the door and
// the crate (lit from the light volume by the surfaces' program), the key, the TV (with the screen's
// program), the maze's walls nearest first and the lava, then the floors and the roof, which hide
// nothing; the maze and the roof are drawn from their baked copies with the light-atlas program, the
// lava with the lava program's light-volume variant.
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
    // What every draw of one pass shares.
    struct Frame {
        const GameSession& session;
        glm::mat4 projection;
        glm::mat4 view;
        bool showNormals;
    };

    // Activates the program and sets what every scene program shares: the normals switch, the camera,
    // the lightmap's unit.
    void prepare(const ShaderProgram& shader, const Frame& frame) const;
    // The reference path's draws, in its fixed order: maze, roof, lava, door, crate, TV, key.
    void drawReferencePath(const Frame& frame) const;
    // The software path's order.
    void drawNearestFirst(const Frame& frame) const;
    void drawLava(const Frame& frame) const;
    // With `shader` active and prepared.
    void drawDoorAndCrate(const ShaderProgram& shader, const Frame& frame) const;
    void drawTv(const ShaderProgram& shader, const Frame& frame) const;
    void drawKey(const Frame& frame) const;
    // One model with its colour texture through a scene-shader program, which must be active.
    void drawTextured(const ShaderProgram& shader, const Model& model, const Texture& texture,
                      const glm::mat4& modelMatrix) const;

    const GamePrograms& programs;
    const GameModels& models;
    const GameTextures& textures;
    const VideoTexture& video;
    const std::vector<PointLight>& lavaLights;
    const LightVolumeTexture* lightVolume;
    const StaticSurfaces* staticSurfaces;
};
