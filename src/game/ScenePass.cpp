#include "game/ScenePass.h"

#include "app/ShellGlobals.h"
#include "game/GameState.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
constexpr int kColourUnit = 0;
constexpr int kLightmapUnit = 1;
constexpr float kVideoBrightness = 2.0f;
const glm::vec3 kRoofOffset(0.0f, 6.0f, 0.0f); // the roof sits on the 6 m walls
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

void ScenePass::render(const Camera& camera, float deltaTime, float time,
                       const glm::mat4* crateModelMatrix) const {
    const glm::mat4 projection = camera.getProjectionMatrix();
    const glm::mat4 view = camera.getViewMatrix();

    modelShader.activate();
    modelShader.setUniformBool("draw_normals", drawNormals);
    modelShader.setUniformBool("useVideoTexture", false);
    modelShader.setUniformMat4("projection", projection);
    modelShader.setUniformMat4("view", view);

    mazeTexture.bind(kColourUnit);
    modelShader.setUniformInt("texture_diffuse1", kColourUnit);
    mazeLightmap.bind(kLightmapUnit);
    modelShader.setUniformInt("lightmapTexture", kLightmapUnit);
    modelShader.setUniformMat4("model", glm::mat4(1.0f));
    maze.draw(modelShader);

    modelShader.setUniformBool("useVideoTexture", false);
    mazeTexture.bind(kColourUnit);
    modelShader.setUniformInt("texture_diffuse1", kColourUnit);
    modelShader.setUniformMat4("model", glm::translate(glm::mat4(1.0f), kRoofOffset));
    roof.draw(modelShader);

    lavaShader.activate();
    lavaTexture.bind(kColourUnit);
    lavaShader.setUniformInt("texture_diffuse1", kColourUnit);
    lavaShader.setUniformMat4("view", view);
    lavaShader.setUniformMat4("projection", projection);
    lavaShader.setUniformFloat("time", time);
    for (const LavaPool& pool : lavaPools) {
        lavaShader.setUniformMat4("model", lavaModelMatrix(pool));
        lavaShader.setUniformBool("draw_normals", drawNormals);
        lava.draw(lavaShader);
    }

    modelShader.activate();
    const glm::mat4 doorModelMatrix = doorAnimation.step(deltaTime);
    modelShader.setUniformBool("useVideoTexture", false);
    doorTexture.bind(kColourUnit);
    modelShader.setUniformInt("texture_diffuse1", kColourUnit);
    modelShader.setUniformMat4("model", doorModelMatrix);
    door.draw(modelShader);

    if (crateModelMatrix) {
        modelShader.setUniformBool("useVideoTexture", false);
        crateTexture.bind(kColourUnit);
        modelShader.setUniformInt("texture_diffuse1", kColourUnit);
        modelShader.setUniformMat4("model", *crateModelMatrix);
        crate.draw(modelShader);
    }

    modelShader.activate();
    modelShader.setUniformBool("useVideoTexture", true);
    modelShader.setUniformMat4("projection", projection);
    modelShader.setUniformMat4("view", view);
    video.update(deltaTime);
    glActiveTexture(GL_TEXTURE0 + kColourUnit);
    glBindTexture(GL_TEXTURE_2D, video.currentTexture());
    modelShader.setUniformInt("videoTexture", kColourUnit);
    mazeLightmap.bind(kLightmapUnit);
    modelShader.setUniformInt("lightmapTexture", kLightmapUnit);
    modelShader.setUniformFloat("brightness", kVideoBrightness);
    modelShader.setUniformMat4("model", tvModelMatrix());
    tv.draw(modelShader);

    if (!keyCollected) {
        modelShader.setUniformBool("useVideoTexture", false);
        keyTexture.bind(kColourUnit);
        modelShader.setUniformInt("texture_diffuse1", kColourUnit);
        modelShader.setUniformMat4("model", glm::translate(glm::mat4(1.0f), keyPosition));
        key.draw(modelShader);
    }
}
