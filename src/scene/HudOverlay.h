#pragma once

#include "framework/GlHandle.h"
#include "game/GameState.h"
#include "render/ShaderProgram.h"
#include "scene/GameTextures.h"

#include <GL/glew.h>

// The flat images drawn over the scene: the key icon while the key is held, and the full-screen
// game-over or you-won image. Quads are given in normalised device coordinates (no matrices):
// 6 vertices of (x, y, u, v), 96 bytes each.
//  - hudVertices: the whole screen, v = 0 at the TOP edge.
//  - smallHud: x and y from 0.7 to 0.9 (upper right), v = 1 at the TOP edge.
// The artwork is authored for these v directions.
extern const float hudVertices[24];
extern const float smallHud[24];

enum class OverlayImage { None, KeyIcon, GameOver, YouWon, Paused };

// Which image a frame shows for the game state; a pause outranks everything, the win outranks the
// loss, both outrank the key. A win without the key shows nothing until the countdown also ends.
OverlayImage chooseOverlay(const GameState& state, bool paused);

// Draws the overlay image of a game state (and of a pause), alpha-blended without depth testing, and leaves
// the depth test, blending, the blend function and the bound vertex array as it found them.
//
// Ownership: creates the two quads (a vertex array and a buffer each; attribute 0: vec2 position,
// attribute 1: vec2 texcoord, stride 16 bytes) in the constructor and deletes them in the destructor;
// not copyable. References the HUD program and the textures, which must outlive it. Needs a current
// OpenGL context from construction to destruction.
class HudOverlay {
  public:
    HudOverlay(const ShaderProgram& hudShader, const GameTextures& textures);
    HudOverlay(const HudOverlay&) = delete;
    HudOverlay& operator=(const HudOverlay&) = delete;

    void draw(const GameState& state, bool paused) const;

    // One quad: its vertex array and the buffer that holds its 6 vertices.
    struct Quad {
        GlHandle vertexArray;
        GlHandle buffer;
    };
    // hudVertices and smallHud.
    const Quad& getScreenQuad() const { return screenQuad; }
    const Quad& getKeyIconQuad() const { return keyIconQuad; }

  private:
    Quad screenQuad;
    Quad keyIconQuad;
    const ShaderProgram& hudShader;
    const GameTextures& textures;
};
