#include "game/HudOverlay.h"

// clang-format off
const float hudVertices[24] = {
    -1.0f,  1.0f, 0.0f, 0.0f,
    -1.0f, -1.0f, 0.0f, 1.0f,
     1.0f, -1.0f, 1.0f, 1.0f,
    -1.0f,  1.0f, 0.0f, 0.0f,
     1.0f, -1.0f, 1.0f, 1.0f,
     1.0f,  1.0f, 1.0f, 0.0f,
};

const float smallHud[24] = {
    0.7f, 0.9f, 0.0f, 1.0f,
    0.7f, 0.7f, 0.0f, 0.0f,
    0.9f, 0.7f, 1.0f, 0.0f,
    0.7f, 0.9f, 0.0f, 1.0f,
    0.9f, 0.7f, 1.0f, 0.0f,
    0.9f, 0.9f, 1.0f, 1.0f,
};
// clang-format on

GLuint createHudQuad(const float* vertices, GLsizeiptr byteCount) {
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, byteCount, vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return vao;
}

OverlayImage chooseOverlay(bool keyCollected, bool gameWon, bool gameLost) {
    if (!gameLost && !keyCollected)
        return OverlayImage::None;
    if (gameWon)
        return OverlayImage::YouWon;
    if (gameLost)
        return OverlayImage::GameOver;
    return OverlayImage::KeyIcon;
}

void HudOverlay::draw(bool keyCollected, bool gameWon, bool gameLost) const {
    const OverlayImage image = chooseOverlay(keyCollected, gameWon, gameLost);
    if (image == OverlayImage::None)
        return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hudShader->activate();
    switch (image) {
    case OverlayImage::YouWon:
        youWon->bind(0);
        glBindVertexArray(hudQuadVAO);
        break;
    case OverlayImage::GameOver:
        gameOver->bind(0);
        glBindVertexArray(hudQuadVAO);
        break;
    default:
        keyHud->bind(0);
        glBindVertexArray(keyIconVAO);
        break;
    }
    hudShader->setUniformInt("texture_diffuse1", 0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}
