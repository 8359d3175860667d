#include "game/ScenePass.h"

#include "game/GameState.h"
#include "game/LevelBodies.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
constexpr int kColourUnit = 0;
constexpr int kLightmapUnit = 1;
constexpr int kLightVolumeUnit = 2;
constexpr float kVideoBrightness = 2.0f;
} // namespace

glm::mat4 tvModelMatrix() {
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), glm::vec3(-11.2288f, 3.0f, 0.0f));
    const glm::mat4 upright = glm::rotate(placed, glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    return glm::scale(upright, glm::vec3(0.5f, 0.75f, 0.5f));
}

glm::mat4 lavaModelMatrix(const LavaPool& pool) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), pool.position);
    if (pool.rotated)
        model = glm::rotate(model, glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    return model;
}

void ScenePass::drawTextured(const ShaderProgram& shader, const Model& model, const Texture& texture,
                             const glm::mat4& modelMatrix) const {
    shader.setUniformBool("useVideoTexture", false);
    texture.bind(kColourUnit);
    shader.setUniformInt("texture_diffuse1", kColourUnit);
    shader.setUniformMat4("model", modelMatrix);
    model.draw(shader);
}

void ScenePass::render(const Camera& camera, float deltaTime, float time, const glm::mat4* crateModelMatrix,
                       bool showNormals) const {
    const glm::mat4 projection = camera.getProjectionMatrix();
    const glm::mat4 view = camera.getViewMatrix();
    const glm::mat4 roofModelMatrix = glm::translate(glm::mat4(1.0f), roofPosition);
    const glm::mat4 doorModelMatrix = doorAnimation.step(deltaTime);
    const glm::mat4 keyModelMatrix = glm::translate(glm::mat4(1.0f), keyPosition);

    if (depthShader) {
        // Depth only, in the order of the colour pass below. The colour pass then shades only the
        // fragments that stay visible: on a software rasterizer shading is nearly all of a frame.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        depthShader->activate();
        depthShader->setUniformMat4("projection", projection);
        depthShader->setUniformMat4("view", view);
        const auto depthOnly = [this](const Model& model, const glm::mat4& modelMatrix) {
            depthShader->setUniformMat4("model", modelMatrix);
            model.draw(*depthShader);
        };
        depthOnly(maze, glm::mat4(1.0f));
        depthOnly(roof, roofModelMatrix);
        for (const LavaPool& pool : lavaPools)
            depthOnly(lava, lavaModelMatrix(pool));
        depthOnly(door, doorModelMatrix);
        if (crateModelMatrix)
            depthOnly(crate, *crateModelMatrix);
        depthOnly(tv, tvModelMatrix());
        if (!keyCollected)
            depthOnly(key, keyModelMatrix);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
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
        mazeLightmap.bind(kLightmapUnit);
        shader.setUniformInt("lightmapTexture", kLightmapUnit);
    };
    const ShaderProgram& mazeProgram = mazeShader ? *mazeShader : modelShader;
    prepare(mazeProgram);
    if (lightVolume)
        lightVolume->use(mazeProgram, kLightVolumeUnit);
    drawTextured(mazeProgram, maze, mazeTexture, glm::mat4(1.0f));
    drawTextured(mazeProgram, roof, mazeTexture, roofModelMatrix);
    if (mazeShader)
        prepare(modelShader);

    lavaShader.activate();
    lavaTexture.bind(kColourUnit);
    lavaShader.setUniformInt("texture_diffuse1", kColourUnit);
    lavaShader.setUniformMat4("view", view);
    lavaShader.setUniformMat4("projection", projection);
    lavaShader.setUniformFloat("time", time);
    lavaShader.setUniformBool("draw_normals", showNormals);
    if (lightVolume)
        lightVolume->use(lavaShader, kLightVolumeUnit);
    for (const LavaPool& pool : lavaPools) {
        lavaShader.setUniformMat4("model", lavaModelMatrix(pool));
        lava.draw(lavaShader);
    }

    // Door and crate are boxes square to the world's axes, lit from the volume like the maze (a crate
    // pushed askew takes the light of the side each face mostly turns to).
    mazeProgram.activate();
    drawTextured(mazeProgram, door, doorTexture, doorModelMatrix);
    if (crateModelMatrix)
        drawTextured(mazeProgram, crate, crateTexture, *crateModelMatrix);

    modelShader.activate();

    modelShader.setUniformBool("useVideoTexture", true);
    video.update(deltaTime);
    glActiveTexture(GL_TEXTURE0 + kColourUnit);
    glBindTexture(GL_TEXTURE_2D, video.currentTexture());
    modelShader.setUniformInt("videoTexture", kColourUnit);
    modelShader.setUniformFloat("brightness", kVideoBrightness);
    modelShader.setUniformMat4("model", tvModelMatrix());
    tv.draw(modelShader);

    if (!keyCollected)
        drawTextured(modelShader, key, keyTexture, keyModelMatrix);

    if (depthShader) {
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }
}
