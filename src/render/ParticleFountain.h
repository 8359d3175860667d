#pragma once

#include "render/Camera.h"
#include "render/Particle.h"
#include "render/ShaderProgram.h"

#include <GL/glew.h>

// The particle fountain near the door: 400 short vertical yellow segments, updated on the CPU each
// frame, uploaded whole into a streaming instance buffer and drawn with one instanced call.
//
// Ownership: the particles and the GL names below are the program's for its whole run; the GL
// objects are created once by initParticles and never deleted (they go with the context).

// Where the fountain stands: on the exit room's floor (world space, metres).
inline constexpr glm::vec3 particleOrigin(3.5f, 0.0f, 26.5f);

extern ParticleArray particles;
extern GLuint particleVao;
extern GLuint particleLineVbo;     // one segment: (0, 0, 0) to (0, 0.1, 0), 24 bytes
extern GLuint particleInstanceVbo; // particleCount x 44 bytes

// Creates the vertex array and buffers and sets every life to 0 so the first update respawns all
// particles. Needs a current OpenGL context; call once.
void initParticles();

// Advances the particles by deltaTime seconds (> 0) and uploads them. Allocates nothing.
void updateParticles(float deltaTime);

// Draws the fountain at its world origin with the particle program (uniforms "particleOrigin",
// "view", "projection"). Sets no blend, depth or line state: the fade shows once blending is on.
// Leaves the particle program current.
void drawParticles(const ShaderProgram& shader, const Camera& camera);
