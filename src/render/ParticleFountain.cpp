/*
 * Sets up and draws the fountain as instanced lines. The constructor records the layout in the
 * vertex array: attribute 0 is the fixed two-vertex segment, and attributes 1 and 2 are each
 * particle's position and colour, read from the instance buffer. Each draw overwrites the instance
 * buffer with the current particle array and draws one segment per particle.
 */
#include "render/ParticleFountain.h"

#include "framework/VertexAttributes.h"
#include "render/ScopedGlState.h"

#include <cstddef>

namespace {
const float lineVertices[] = {0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.0f};
} // namespace

ParticleFountain::ParticleFountain()
    : vertexArray(GlHandle::create(GlKind::VertexArray)), lineBuffer(GlHandle::create(GlKind::Buffer)),
      instanceBuffer(GlHandle::create(GlKind::Buffer)) {
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof lineVertices, lineVertices, GL_STATIC_DRAW);
    setVertexAttributes(3 * sizeof(float), {{0, 3}});

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.get());
    // Allocates room for one whole ParticleArray once, with no data. draw() only overwrites that
    // storage with glBufferSubData, so the size uploaded there must match this size.
    glBufferData(GL_ARRAY_BUFFER, sizeof(ParticleArray), nullptr, GL_STREAM_DRAW);
    setVertexAttributes(sizeof(Particle), {{1, 3, offsetof(Particle, position), GL_FLOAT, 1},
                                           {2, 4, offsetof(Particle, color), GL_FLOAT, 1}});
    // Unbinds the vertex array so that bindings made later by other code cannot change the
    // recorded layout.
    glBindVertexArray(0);
}

void ParticleFountain::draw(const ShaderProgram& shader, const Camera& camera, const ParticleArray& particles,
                            const glm::vec3& origin) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.get());
    // sizeof particles is the size of the whole array type, whatever particleCount is, so every
    // frame uploads every particle.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof particles, particles.data());

    const ScopedCapability blending(GL_BLEND, true);
    const ScopedBlendFunc fade(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader.activate();
    shader.setUniformVec3("particleOrigin", origin);
    shader.setUniformMat4("view", camera.getViewMatrix());
    shader.setUniformMat4("projection", camera.getProjectionMatrix());
    const ScopedVertexArray segments(vertexArray.get());
    // Each instance draws vertices 0 and 1, the same segment, shifted and tinted by its own
    // particle record.
    glDrawArraysInstanced(GL_LINES, 0, 2, static_cast<GLsizei>(particleCount));
}
