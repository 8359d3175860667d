/*
 * Draws one frame of the scene from a GameSession by one of two paths, chosen once in the
 * constructor: if both the static surfaces and their program exist, the nearest-first path runs,
 * otherwise the fixed reference order. render builds a Frame (camera matrices, normals switch) and
 * passes it to every helper. prepare activates a program and sets the camera and lightmap, so
 * drawTextured, drawDoorAndCrate and drawTv need it to have run on their program first. drawLava
 * and drawKey activate their own programs, so a program in use before them must be activated again
 * afterwards. Texture unit 0 is rebound before each draw because colour textures, the lava and the
 * video frame all share it.
 */
#include "scene/ScenePass.h"

#include "game/LevelLayout.h"
#include "physics/PhysicsBody.h"
#include "render/PointLightUniforms.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
// Unit 0 holds whichever colour source the next draw uses, so every draw binds it again rather
// than relying on an earlier bind.
constexpr int kColourUnit = 0;
constexpr int kLightmapUnit = 1;
constexpr int kLightVolumeUnit = 2;
constexpr int kLightAtlasUnit = 3;
constexpr float kVideoBrightness = 2.0f;

// Translation only: the key is drawn at its model's own orientation and scale, wherever the
// session's state puts it.
glm::mat4 keyModelMatrix(const GameState& state) {
    return glm::translate(glm::mat4(1.0f), state.keyPosition);
}
} // namespace

// If the atlas program is missing, surfaces passed in are dropped to null, and render falls back
// to the reference path.
ScenePass::ScenePass(const GamePrograms& programs, const GameModels& models, const GameTextures& textures,
                     const VideoTexture& video, const std::vector<PointLight>& lavaLights,
                     const LightVolumeTexture* lightVolume, const StaticSurfaces* staticSurfaces)
    : programs(programs), models(models), textures(textures), video(video), lavaLights(lavaLights),
      lightVolume(lightVolume),
      staticSurfaces(staticSurfaces && programs.staticSurfaces ? staticSurfaces : nullptr) {}

// useVideoTexture is reset here because drawTv leaves it true on a program that may be the model
// program (the screen program's fallback).
void ScenePass::drawTextured(const ShaderProgram& shader, const Model& model, const Texture& texture,
                             const glm::mat4& modelMatrix) const {
    shader.setUniformBool("useVideoTexture", false);
    texture.bind(kColourUnit);
    shader.setUniformInt("texture_diffuse1", kColourUnit);
    shader.setUniformMat4("model", modelMatrix);
    model.draw(shader);
}

void ScenePass::render(const GameSession& session, bool showNormals) const {
    const Camera& camera = session.camera();
    const glm::mat4 projection = camera.getProjectionMatrix();
    const glm::mat4 view = camera.getViewMatrix();

    // Only these two programs get the lights here; the surfaces, screen and atlas programs receive
    // none in this pass.
    setPointLights(programs.model, lavaLights);
    setPointLights(programs.lava, lavaLights);

    const Frame frame{session, projection, view, showNormals};
    if (staticSurfaces)
        drawNearestFirst(frame);
    else
        drawReferencePath(frame);
}

void ScenePass::prepare(const ShaderProgram& shader, const Frame& frame) const {
    shader.activate();
    shader.setUniformBool("draw_normals", frame.showNormals);
    shader.setUniformMat4("projection", frame.projection);
    shader.setUniformMat4("view", frame.view);
    textures.lightmap->bind(kLightmapUnit);
    shader.setUniformInt("lightmapTexture", kLightmapUnit);
}

// Each step depends on the one before: drawLava leaves the lava program active, so the model
// program is activated again before the door and crate, which would otherwise be drawn with the
// lava shader.
void ScenePass::drawReferencePath(const Frame& frame) const {
    const ShaderProgram& modelShader = programs.model;
    prepare(modelShader, frame);
    drawTextured(modelShader, models.maze, *textures.maze, glm::mat4(1.0f));
    drawTextured(modelShader, models.roof, *textures.maze, roofModelMatrix());
    drawLava(frame);
    modelShader.activate();
    drawDoorAndCrate(modelShader, frame);
    drawTv(modelShader, frame);
    drawKey(frame);
}

void ScenePass::drawNearestFirst(const Frame& frame) const {
    // Near, small occluders first (the door and the crate block corridors), then the walls nearest
    // first, the lava, and last what hides nothing but can be hidden: floors, pits and the roof.
    const ShaderProgram& volumeProgram = programs.surfaces ? *programs.surfaces : programs.model;
    // Falls back to the model program when there is no surfaces program; the volume is bound only
    // if it exists.
    prepare(volumeProgram, frame);
    if (lightVolume)
        lightVolume->use(volumeProgram, kLightVolumeUnit);
    drawDoorAndCrate(volumeProgram, frame);
    // drawKey activates the model program but sets no camera, so prepare supplies projection, view
    // and lightmap first.
    prepare(programs.model, frame);
    drawKey(frame);
    const ShaderProgram& screenShader = programs.screen ? *programs.screen : programs.model;
    prepare(screenShader, frame);
    drawTv(screenShader, frame);

    // Not null here, because the constructor keeps staticSurfaces only when this program exists.
    const ShaderProgram& atlasProgram = *programs.staticSurfaces;
    // Called twice because drawLava switches to the lava program and rebinds unit 0 to the lava
    // texture, so the stone's program, atlas and maze texture must be restored before the floors.
    const auto prepareStone = [&] {
        prepare(atlasProgram, frame);
        staticSurfaces->useAtlas(atlasProgram, kLightAtlasUnit);
        textures.maze->bind(kColourUnit);
        atlasProgram.setUniformInt("texture_diffuse1", kColourUnit);
        atlasProgram.setUniformMat4("model", glm::mat4(1.0f));
    };
    prepareStone();
    // The walls are ordered again every frame from the camera's current position.
    staticSurfaces->drawWalls(frame.session.camera().getPosition());
    drawLava(frame);
    prepareStone();
    staticSurfaces->drawFloors();
    // Floors use the identity matrix set in prepareStone; the roof's matrix replaces it only after
    // the floors are drawn.
    atlasProgram.setUniformMat4("model", roofModelMatrix());
    staticSurfaces->drawRoof();
}

// This sets view and projection itself instead of calling prepare, so the lava program gets no
// lightmap sampler here.
void ScenePass::drawLava(const Frame& frame) const {
    const ShaderProgram& lavaShader = programs.lava;
    lavaShader.activate();
    textures.lava->bind(kColourUnit);
    lavaShader.setUniformInt("texture_diffuse1", kColourUnit);
    lavaShader.setUniformMat4("view", frame.view);
    lavaShader.setUniformMat4("projection", frame.projection);
    lavaShader.setUniformFloat("time", frame.session.clock());
    lavaShader.setUniformBool("draw_normals", frame.showNormals);
    if (lightVolume)
        lightVolume->use(lavaShader, kLightVolumeUnit);
    // The one lava model is drawn once per pool, with each pool's own model matrix.
    for (const LavaPool& pool : lavaPools) {
        lavaShader.setUniformMat4("model", lavaModelMatrix(pool));
        models.lava.draw(lavaShader);
    }
}

void ScenePass::drawDoorAndCrate(const ShaderProgram& shader, const Frame& frame) const {
    // Door and crate are boxes square to the world's axes: on the software path they are lit from the
    // volume (a crate pushed askew takes the light of the side each face mostly turns to).
    drawTextured(shader, models.door, *textures.door, frame.session.doorModelMatrix());
    // A missing crate is skipped; the door is always drawn.
    if (frame.session.crate())
        drawTextured(shader, models.crate, *textures.crate, frame.session.crate()->getPoseMatrix());
}

void ScenePass::drawTv(const ShaderProgram& shader, const Frame& frame) const {
    shader.setUniformBool("useVideoTexture", true);
    // Binds the raw GL texture of the session's current video frame directly, because the video
    // gives a texture name rather than a Texture object.
    glActiveTexture(GL_TEXTURE0 + kColourUnit);
    glBindTexture(GL_TEXTURE_2D, video.frameTexture(frame.session.videoFrame()));
    shader.setUniformInt("videoTexture", kColourUnit);
    shader.setUniformFloat("brightness", kVideoBrightness);
    shader.setUniformMat4("model", tvModelMatrix());
    models.tv.draw(shader);
}

void ScenePass::drawKey(const Frame& frame) const {
    const ShaderProgram& modelShader = programs.model;
    modelShader.activate();
    // The key is drawn only until it is collected.
    if (!frame.session.state().keyCollected)
        drawTextured(modelShader, models.key, *textures.key, keyModelMatrix(frame.session.state()));
}
