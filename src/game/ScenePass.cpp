/*
 * Renders the world for one frame from a read-only session. When a depth program exists,
 * drawDepth() first lays down depth for the same objects in the colour pass's order. The colour
 * pass then tests with GL_LEQUAL and writes no depth, and the saved depth state is restored at the
 * end. The colour pass picks a program per object: the atlas program for baked maze and roof, the
 * surfaces program or model shader for maze, door and crate, the lava program, a screen program or
 * the model shader for the TV, and the model shader for the key. Shared uniforms and the lightmap
 * are set through one lambda applied to each of these programs.
 */
#include "game/ScenePass.h"

#include "game/LevelLayout.h"
#include "physics/PhysicsBody.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
constexpr int kColourUnit = 0;
constexpr int kLightmapUnit = 1;
constexpr int kLightVolumeUnit = 2;
constexpr int kLightAtlasUnit = 3;
constexpr float kVideoBrightness = 2.0f;

glm::mat4 keyModelMatrix(const GameState& state) {
    return glm::translate(glm::mat4(1.0f), state.keyPosition);
}
} // namespace

ScenePass::ScenePass(const GamePrograms& programs, const GameModels& models, const GameTextures& textures,
                     const VideoTexture& video, const std::vector<PointLight>& lavaLights,
                     const LightVolumeTexture* lightVolume, const StaticSurfaces* staticSurfaces)
    : programs(programs), models(models), textures(textures), video(video), lavaLights(lavaLights),
      lightVolume(lightVolume),
      staticSurfaces(staticSurfaces && programs.staticSurfaces ? staticSurfaces : nullptr) {}

void ScenePass::drawTextured(const ShaderProgram& shader, const Model& model, const Texture& texture,
                             const glm::mat4& modelMatrix) const {
    // Reset each time because the TV draw leaves useVideoTexture true on the model shader when
    // there is no separate screen program.
    shader.setUniformBool("useVideoTexture", false);
    texture.bind(kColourUnit);
    shader.setUniformInt("texture_diffuse1", kColourUnit);
    shader.setUniformMat4("model", modelMatrix);
    model.draw(shader);
}

void ScenePass::drawDepth(const GameSession& session, const glm::mat4& view,
                          const glm::mat4& projection) const {
    // Depth only, in the order of the colour pass. The colour pass then shades only the fragments that
    // stay visible: on a software rasterizer shading is nearly all of a frame.
    const ShaderProgram& depthShader = *programs.depth;
    // Colour writes stay off until the end of this function, so only the depth buffer changes.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    depthShader.activate();
    depthShader.setUniformMat4("projection", projection);
    depthShader.setUniformMat4("view", view);
    const auto depthOnly = [&depthShader](const Model& model, const glm::mat4& modelMatrix) {
        depthShader.setUniformMat4("model", modelMatrix);
        model.draw(depthShader);
    };
    // Baked surfaces draw through their own calls, not a Model, so the model uniform is set on the
    // depth shader directly before each.
    if (staticSurfaces) {
        depthShader.setUniformMat4("model", glm::mat4(1.0f));
        staticSurfaces->drawMaze();
        depthShader.setUniformMat4("model", roofModelMatrix());
        staticSurfaces->drawRoof();
    } else {
        depthOnly(models.maze, glm::mat4(1.0f));
        depthOnly(models.roof, roofModelMatrix());
    }
    for (const LavaPool& pool : lavaPools)
        depthOnly(models.lava, lavaModelMatrix(pool));
    depthOnly(models.door, session.doorModelMatrix());
    if (session.crate())
        depthOnly(models.crate, session.crate()->getPoseMatrix());
    depthOnly(models.tv, tvModelMatrix());
    // The key is skipped once collected, as in the colour pass, so the two passes cover the same
    // objects and their depths meet under GL_LEQUAL.
    if (!session.state().keyCollected)
        depthOnly(models.key, keyModelMatrix(session.state()));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void ScenePass::render(const GameSession& session, bool showNormals) const {
    const GameState& state = session.state();
    const Camera& camera = session.camera();
    const glm::mat4 projection = camera.getProjectionMatrix();
    const glm::mat4 view = camera.getViewMatrix();
    const glm::mat4 doorModelMatrix = session.doorModelMatrix();

    setPointLights(programs.model, lavaLights);
    setPointLights(programs.lava, lavaLights);

    // These defaults are only restored when there is a depth program; otherwise the current state
    // is never read or changed.
    GLint depthFunction = GL_LESS;
    GLboolean depthWrites = GL_TRUE;
    if (programs.depth) {
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        drawDepth(session, view, projection);
        // The colour pass meets the same depths again; they are already written.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    }

    // What every scene-shader draw shares; set on each program the pass uses.
    const auto prepare = [&](const ShaderProgram& shader) {
        shader.activate();
        shader.setUniformBool("draw_normals", showNormals);
        shader.setUniformMat4("projection", projection);
        shader.setUniformMat4("view", view);
        textures.lightmap->bind(kLightmapUnit);
        shader.setUniformInt("lightmapTexture", kLightmapUnit);
    };
    const ShaderProgram& modelShader = programs.model;
    // Without a surfaces program the maze, door and crate fall back to the model shader.
    const ShaderProgram& mazeProgram = programs.surfaces ? *programs.surfaces : modelShader;
    // Also binds the lightmap to unit 1, where it stays for every later draw in this pass.
    prepare(mazeProgram);
    if (lightVolume)
        lightVolume->use(mazeProgram, kLightVolumeUnit);
    if (staticSurfaces) {
        const ShaderProgram& atlasProgram = *programs.staticSurfaces;
        prepare(atlasProgram);
        staticSurfaces->useAtlas(atlasProgram, kLightAtlasUnit);
        textures.maze->bind(kColourUnit);
        atlasProgram.setUniformInt("texture_diffuse1", kColourUnit);
        atlasProgram.setUniformMat4("model", glm::mat4(1.0f));
        staticSurfaces->drawMaze();
        atlasProgram.setUniformMat4("model", roofModelMatrix());
        staticSurfaces->drawRoof();
    } else {
        mazeProgram.activate();
        drawTextured(mazeProgram, models.maze, *textures.maze, glm::mat4(1.0f));
        drawTextured(mazeProgram, models.roof, *textures.maze, roofModelMatrix());
    }
    // When the maze used its own surfaces program, the model shader has not been prepared yet, and
    // the key (and TV without a screen program) still need it.
    if (programs.surfaces)
        prepare(modelShader);

    const ShaderProgram& lavaShader = programs.lava;
    // Set up by hand rather than through prepare: it gets the session clock as time and its colour
    // texture on unit 0, but no lightmap uniform.
    lavaShader.activate();
    textures.lava->bind(kColourUnit);
    lavaShader.setUniformInt("texture_diffuse1", kColourUnit);
    lavaShader.setUniformMat4("view", view);
    lavaShader.setUniformMat4("projection", projection);
    lavaShader.setUniformFloat("time", session.clock());
    lavaShader.setUniformBool("draw_normals", showNormals);
    if (lightVolume)
        lightVolume->use(lavaShader, kLightVolumeUnit);
    for (const LavaPool& pool : lavaPools) {
        lavaShader.setUniformMat4("model", lavaModelMatrix(pool));
        models.lava.draw(lavaShader);
    }

    // Door and crate are boxes square to the world's axes, lit from the volume like the maze (a crate
    // pushed askew takes the light of the side each face mostly turns to).
    mazeProgram.activate();
    drawTextured(mazeProgram, models.door, *textures.door, doorModelMatrix);
    if (session.crate())
        drawTextured(mazeProgram, models.crate, *textures.crate, session.crate()->getPoseMatrix());

    const ShaderProgram& screenShader = programs.screen ? *programs.screen : modelShader;
    if (programs.screen)
        prepare(screenShader);
    // Needed when the screen program is absent: prepare was not run, and the model shader is not
    // active after the door and crate.
    screenShader.activate();
    screenShader.setUniformBool("useVideoTexture", true);
    glActiveTexture(GL_TEXTURE0 + kColourUnit);
    // The frame texture is bound by GL name directly on unit 0, chosen by the session's current
    // video frame.
    glBindTexture(GL_TEXTURE_2D, video.frameTexture(session.videoFrame()));
    screenShader.setUniformInt("videoTexture", kColourUnit);
    screenShader.setUniformFloat("brightness", kVideoBrightness);
    screenShader.setUniformMat4("model", tvModelMatrix());
    models.tv.draw(screenShader);
    // drawTextured expects its program already active, so the model shader is switched in for the
    // key.
    modelShader.activate();

    if (!state.keyCollected)
        drawTextured(modelShader, models.key, *textures.key, keyModelMatrix(state));

    // Restores what was read before drawDepth; the colour mask was already turned back on there.
    if (programs.depth) {
        glDepthFunc(static_cast<GLenum>(depthFunction));
        glDepthMask(depthWrites);
    }
}
