#include "render/ParticleFountain.h"

#include "render/ParticleSimulation.h"

#include <cstddef>

ParticleArray particles;
GLuint particleVao = 0;
GLuint particleLineVbo = 0;
GLuint particleInstanceVbo = 0;

namespace {
const float lineVertices[] = {0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f};
} // namespace

void initParticles() {
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleLineVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleLineVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof lineVertices, lineVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    glGenBuffers(1, &particleInstanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof particles, nullptr, GL_STREAM_DRAW);

    for (Particle& particle : particles)
        particle.life = 0.0f;

    glBindVertexArray(particleVao);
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

void updateParticles(float deltaTime) {
    advanceParticles(particles, deltaTime);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof particles, particles.data());
}

void drawParticles(const ShaderProgram& shader, const Camera& camera) {
    shader.activate();
    shader.setUniformVec3("particleOrigin", particleOrigin);
    shader.setUniformMat4("view", camera.getViewMatrix());
    shader.setUniformMat4("projection", camera.getProjectionMatrix());
    glBindVertexArray(particleVao);
    glDrawArraysInstanced(GL_LINES, 0, 2, static_cast<GLsizei>(particleCount));
    glBindVertexArray(0);
}
