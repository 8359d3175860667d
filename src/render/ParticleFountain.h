#pragma once

#include "framework/GlHandle.h"
#include "game/Camera.h"
#include "game/Particle.h"
#include "render/ShaderProgram.h"

#include <GL/glew.h>

// The particle fountain's graphics side: 400 short vertical yellow segments drawn with one instanced
// call from a streaming instance buffer that takes the whole particle array every frame. The motion
// itself lives in ParticleSimulation and is advanced by the game, not here.
//
// Guarantees: draw() uploads the given particles and draws them alpha-blended (the segments fade
// with their life), and leaves blending, its function and the bound vertex array as it found them.
// Ownership: creates its vertex array and two buffers in the constructor and deletes them in the
// destructor, once; not copyable; a moved-from fountain owns nothing. Needs a current OpenGL
// context from construction to destruction.
class ParticleFountain {
  public:
    ParticleFountain();
    ParticleFountain(const ParticleFountain&) = delete;
    ParticleFountain& operator=(const ParticleFountain&) = delete;
    ParticleFountain(ParticleFountain&& other) noexcept = default;
    ParticleFountain& operator=(ParticleFountain&& other) noexcept = default;

    // Draws `particles` around `origin` (world space, metres) with the particle program (uniforms
    // "particleOrigin", "view", "projection"), which it leaves current.
    void draw(const ShaderProgram& shader, const Camera& camera, const ParticleArray& particles,
              const glm::vec3& origin) const;

    GLuint getVertexArray() const { return vertexArray.get(); }
    GLuint getLineBuffer() const { return lineBuffer.get(); }
    GLuint getInstanceBuffer() const { return instanceBuffer.get(); }

  private:
    GlHandle vertexArray;
    GlHandle lineBuffer;     // one segment: (0, 0, 0) to (0, 0.1, 0), 24 bytes
    GlHandle instanceBuffer; // particleCount x 44 bytes
};
