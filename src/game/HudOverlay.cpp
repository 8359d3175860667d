/*
 * Draws the flat HUD images over the scene. Two textured quads are uploaded once at construction.
 * chooseOverlay picks an image from the game state and the pause flag. draw() then binds that
 * image's texture and quad under scoped GL state and issues one draw call.
 */
#include "game/HudOverlay.h"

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

// A smaller quad in the upper right, with its v direction reversed against the full-screen quad.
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

// Uploads one quad and returns its vertex array; its buffer goes to `buffer`.
GLuint createHudQuad(const float (&vertices)[24], GLuint& buffer) {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Taking the array by reference keeps `sizeof vertices` at 96 bytes; a pointer parameter would
    // give only the pointer's size.
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each vertex is 4 floats (16 bytes): position in attribute 0 at offset 0, texture coordinate
    // in attribute 1 at offset 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    // Unbinding keeps later attribute calls from changing this array.
    glBindVertexArray(0);
    return vao;
}

} // namespace

OverlayImage chooseOverlay(const GameState& state, bool paused) {
    if (paused)
        return OverlayImage::Paused;
    // With neither a loss nor the key, nothing shows, so a win without the key shows nothing. A
    // win outranks a loss, and both outrank the key icon.
    if (!state.gameLost && !state.keyCollected)
        return OverlayImage::None;
    if (state.gameWon)
        return OverlayImage::YouWon;
    if (state.gameLost)
        return OverlayImage::GameOver;
    return OverlayImage::KeyIcon;
}

HudOverlay::HudOverlay(const ShaderProgram& hudShader, const GameTextures& textures)
    : hudShader(hudShader), textures(textures) {
    // This needs a current GL context, since it creates GL objects.
    hudQuadVAO = createHudQuad(hudVertices, hudQuadVBO);
    keyIconVAO = createHudQuad(smallHud, keyIconVBO);
}

HudOverlay::~HudOverlay() {
    // Both arrays and both buffers are deleted together.
    const GLuint arrays[] = {hudQuadVAO, keyIconVAO};
    glDeleteVertexArrays(2, arrays);
    const GLuint buffers[] = {hudQuadVBO, keyIconVBO};
    glDeleteBuffers(2, buffers);
}

void HudOverlay::draw(const GameState& state, bool paused) const {
    const OverlayImage image = chooseOverlay(state, paused);
    if (image == OverlayImage::None)
        return;
    const ScopedCapability noDepthTest(GL_DEPTH_TEST, false);
    const ScopedCapability blending(GL_BLEND, true);
    const ScopedBlendFunc over(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hudShader.activate();
    const Texture* picture = textures.keyHud.get();
    // The key icon on the small quad is the default; each full-screen image swaps in its texture
    // and the whole-screen quad.
    GLuint quad = keyIconVAO;
    if (image == OverlayImage::YouWon) {
        picture = textures.youWon.get();
        quad = hudQuadVAO;
    } else if (image == OverlayImage::GameOver) {
        picture = textures.gameOver.get();
        quad = hudQuadVAO;
    } else if (image == OverlayImage::Paused) {
        picture = textures.paused.get();
        quad = hudQuadVAO;
    }
    picture->bind(0);
    // The sampler reads texture unit 0, the unit the picture was bound to.
    hudShader.setUniformInt("texture_diffuse1", 0);
    const ScopedVertexArray bound(quad);
    // Six vertices make the quad's two triangles.
    glDrawArrays(GL_TRIANGLES, 0, 6);
}
