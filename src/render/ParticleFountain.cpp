#include "render/ParticleFountain.h"

#include "render/ScopedGlState.h"

#include <cstddef>
#include <utility>

namespace {
const float lineVertices[] = {0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f};
} // namespace

ParticleFountain::ParticleFountain() {
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleLineVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleLineVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof lineVertices, lineVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    glGenBuffers(1, &particleInstanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(ParticleArray), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Particle),
                          reinterpret_cast<const void*>(offsetof(Particle, position)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Particle),
                          reinterpret_cast<const void*>(offsetof(Particle, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

ParticleFountain::~ParticleFountain() {
    release();
}

ParticleFountain::ParticleFountain(ParticleFountain&& other) noexcept
    : particleVao(std::exchange(other.particleVao, 0)),
      particleLineVbo(std::exchange(other.particleLineVbo, 0)),
      particleInstanceVbo(std::exchange(other.particleInstanceVbo, 0)) {}

ParticleFountain& ParticleFountain::operator=(ParticleFountain&& other) noexcept {
    if (this != &other) {
        release();
        particleVao = std::exchange(other.particleVao, 0);
        particleLineVbo = std::exchange(other.particleLineVbo, 0);
        particleInstanceVbo = std::exchange(other.particleInstanceVbo, 0);
    }
    return *this;
}

void ParticleFountain::release() {
    // Deleting name 0 is ignored by OpenGL, so a moved-from fountain deletes nothing.
    glDeleteVertexArrays(1, &particleVao);
    const GLuint buffers[] = {particleLineVbo, particleInstanceVbo};
    glDeleteBuffers(2, buffers);
    particleVao = particleLineVbo = particleInstanceVbo = 0;
}

void ParticleFountain::draw(const ShaderProgram& shader, const Camera& camera, const ParticleArray& particles,
                            const glm::vec3& origin) const {
    glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof particles, particles.data());

    const ScopedCapability blending(GL_BLEND, true);
    const ScopedBlendFunc fade(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader.activate();
    shader.setUniformVec3("particleOrigin", origin);
    shader.setUniformMat4("view", camera.getViewMatrix());
    shader.setUniformMat4("projection", camera.getProjectionMatrix());
    const ScopedVertexArray segments(particleVao);
    glDrawArraysInstanced(GL_LINES, 0, 2, static_cast<GLsizei>(particleCount));
}
