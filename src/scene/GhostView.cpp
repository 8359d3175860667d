/*
 * Draws the ghost as a cylinder lit by the player's shader, moved to the given centre and blended
 * over the finished scene at a constant opacity.
 */
#include "scene/GhostView.h"

#include "framework/GeometryData.h"
#include "framework/Material.h"
#include "physics/Player.h"
#include "render/ScopedGlState.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

// The cylinder's length is the capsule's kHeight plus twice its radius, so it covers the whole
// capsule.
constexpr unsigned int kSegments = 24;
// Mostly ambient and diffuse, a little shine: readable as a figure, never as a light.
const glm::vec3 kCoefficients(0.55f, 0.6f, 0.25f);
constexpr float kShininess = 16.0f;

} // namespace

// The shader member is declared before body, so it copies playerShader before the Material takes
// it by move.
GhostView::GhostView(std::shared_ptr<Shader> playerShader)
    : shader(playerShader),
      body(glm::mat4(1.0f),
           createCylinderGeometry(kSegments, Player::kHeight + 2.0f * Player::kRadius, Player::kRadius),
           std::make_shared<Material>(std::move(playerShader), kCoefficients, kShininess)) {}

void GhostView::draw(const Camera& camera, const glm::vec3& centre) {
    const ScopedCapability depthTest(GL_DEPTH_TEST, true);
    const ScopedCapability blend(GL_BLEND, true);
    // With a constant alpha, result = kOpacity × ghost + (1 − kOpacity) × scene, e.g. 0.45 ghost
    // over 0.55 background, whatever alpha the shader outputs.
    const ScopedBlendFunc blendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    // The blend colour and depth mask have no scoped guard, so they are read here and restored by
    // hand after drawing.
    GLfloat blendColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGetFloatv(GL_BLEND_COLOR, blendColour);
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glBlendColor(0.0f, 0.0f, 0.0f, kOpacity);
    glDepthMask(GL_FALSE);

    shader->use();
    shader->setUniform("viewProjMatrix", camera.getProjectionMatrix() * camera.getViewMatrix());
    shader->setUniform("camera_world", camera.getPosition());
    body.setModelMatrix(glm::translate(glm::mat4(1.0f), centre));
    body.draw();

    glDepthMask(depthWrites);
    glBlendColor(blendColour[0], blendColour[1], blendColour[2], blendColour[3]);
}
