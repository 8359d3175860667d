/*
 * Builds two textured quads once. Each frame, it picks one overlay image from the game state and
 * the pause flag, then draws it with the HUD program on the full-screen quad or the small
 * upper-right one. chooseOverlay alone decides, and draw only maps its answer to a texture and a
 * quad.
 */
#include "scene/HudOverlay.h"

#include "framework/VertexAttributes.h"
#include "render/ScopedGlState.h"

// clang-format off
const float hudVertices[24] = {
    -1.0f,  1.0f, 0.0f, 0.0f,
    -1.0f, -1.0f, 0.0f, 1.0f,
     1.0f, -1.0f, 1.0f, 1.0f,
    -1.0f,  1.0f, 0.0f, 0.0f,
     1.0f, -1.0f, 1.0f, 1.0f,
     1.0f,  1.0f, 1.0f, 0.0f,
};

// This is a square from 0.7 to 0.9 in x and y, and its v runs opposite to hudVertices'.
const float smallHud[24] = {
    0.7f, 0.9f, 0.0f, 1.0f,
    0.7f, 0.7f, 0.0f, 0.0f,
    0.9f, 0.7f, 1.0f, 0.0f,
    0.7f, 0.9f, 0.0f, 1.0f,
    0.9f, 0.7f, 1.0f, 0.0f,
    0.9f, 0.9f, 1.0f, 1.0f,
};
// clang-format on

namespace {

// Uploads one quad: its own buffer of (x, y, u, v) vertices and the vertex array that reads it.
HudOverlay::Quad createHudQuad(const float (&vertices)[24]) {
    HudOverlay::Quad quad{GlHandle::create(GlKind::VertexArray), GlHandle::create(GlKind::Buffer)};
    glBindVertexArray(quad.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, quad.buffer.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    // The stride is 16 bytes: attribute 0 reads x and y at offset 0, and attribute 1 reads u and v
    // at offset 8.
    setVertexAttributes(4 * sizeof(float), {{0, 2, 0}, {1, 2, 2 * sizeof(float)}});
    // Unbinding here keeps vertex-array changes made elsewhere out of this quad's array.
    glBindVertexArray(0);
    return quad;
}

} // namespace

OverlayImage chooseOverlay(const GameState& state, bool paused) {
    if (paused)
        return OverlayImage::Paused;
    // Example: gameWon true, keyCollected false, gameLost false gives None, so a win without the
    // key shows nothing.
    if (!state.gameLost && !state.keyCollected)
        return OverlayImage::None;
    if (state.gameWon)
        return OverlayImage::YouWon;
    if (state.gameLost)
        return OverlayImage::GameOver;
    // Only the key held remains, with no win, loss or pause.
    return OverlayImage::KeyIcon;
}

HudOverlay::HudOverlay(const ShaderProgram& hudShader, const GameTextures& textures)
    : screenQuad(createHudQuad(hudVertices)), keyIconQuad(createHudQuad(smallHud)), hudShader(hudShader),
      textures(textures) {}

void HudOverlay::draw(const GameState& state, bool paused) const {
    const OverlayImage image = chooseOverlay(state, paused);
    if (image == OverlayImage::None)
        return;
    const ScopedCapability noDepthTest(GL_DEPTH_TEST, false);
    const ScopedCapability blending(GL_BLEND, true);
    const ScopedBlendFunc over(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hudShader.activate();
    // The default is the key icon on the small quad, and the branches below switch to a
    // full-screen image.
    const Texture* picture = textures.keyHud.get();
    GLuint quad = keyIconQuad.vertexArray.get();
    if (image == OverlayImage::YouWon) {
        picture = textures.youWon.get();
        quad = screenQuad.vertexArray.get();
    } else if (image == OverlayImage::GameOver) {
        picture = textures.gameOver.get();
        quad = screenQuad.vertexArray.get();
    } else if (image == OverlayImage::Paused) {
        picture = textures.paused.get();
        quad = screenQuad.vertexArray.get();
    }
    picture->bind(0);
    // The sampler reads unit 0, where the picture was just bound.
    hudShader.setUniformInt("texture_diffuse1", 0);
    const ScopedVertexArray bound(quad);
    // Six vertices make the quad's two triangles.
    glDrawArrays(GL_TRIANGLES, 0, 6);
}
