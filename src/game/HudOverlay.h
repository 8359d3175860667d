#pragma once

#include "framework/Texture.h"
#include "render/ShaderProgram.h"

#include <GL/glew.h>

#include <memory>

// The flat images drawn over the scene: the key icon while the key is held, and the full-screen
// game-over or you-won image. Quads are given in normalised device coordinates (no matrices):
// 6 vertices of (x, y, u, v), 96 bytes each.
//  - hudVertices: the whole screen, v = 0 at the TOP edge.
//  - smallHud: x and y from 0.7 to 0.9 (upper right), v = 1 at the TOP edge.
// The artwork is authored for these v directions.
extern const float hudVertices[24];
extern const float smallHud[24];

// Uploads one quad (attribute 0: vec2 position, attribute 1: vec2 texcoord; stride 16 bytes) and
// returns its vertex array. The array and its buffer live until the context is destroyed.
GLuint createHudQuad(const float* vertices, GLsizeiptr byteCount);

enum class OverlayImage { None, KeyIcon, GameOver, YouWon };

// Which image a frame shows for the game state; the win outranks the loss, both outrank the key.
// A win without the key shows nothing until the countdown also ends.
OverlayImage chooseOverlay(bool keyCollected, bool gameWon, bool gameLost);

struct HudOverlay {
    GLuint hudQuadVAO = 0;
    GLuint keyIconVAO = 0;
    const ShaderProgram* hudShader = nullptr;
    std::shared_ptr<Texture> youWon;
    std::shared_ptr<Texture> gameOver;
    std::shared_ptr<Texture> keyHud;

    // Draws this frame's image, if any, alpha-blended without depth testing. From the first image on,
    // blending stays enabled and depth testing is re-enabled afterwards, for the rest of the run.
    void draw(bool keyCollected, bool gameWon, bool gameLost) const;
};
