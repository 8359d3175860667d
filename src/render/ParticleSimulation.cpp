/*
 * Keeps the fountain's particles moving on the CPU. Each step counts down every particle's life,
 * moves it by its velocity and fades it out; when its life runs out, it is respawned near the
 * base.
 */
#include "render/ParticleSimulation.h"

#include <cstdlib>

void respawnParticle(Particle& particle) {
    particle.life = 2.0f + static_cast<float>(std::rand() % 100) / 100.0f;
    // a falls in [-particleSpread, particleSpread). For example, a draw of 999 gives 0.999 - 0.5 =
    // 0.499, times 2·spread.
    const float a = (static_cast<float>(std::rand() % 1000) / 1000.0f - 0.5f) * (2.0f * particleSpread);
    const float b = (static_cast<float>(std::rand() % 1000) / 1000.0f - 0.5f) * (2.0f * particleSpread);
    particle.position = glm::vec3(b, 0.2f, a);
    particle.velocity = glm::vec3(0.0f, 0.6f + static_cast<float>(std::rand() % 100) / 500.0f, 0.0f);
    particle.color = glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
}

void advanceParticles(ParticleArray& particles, float deltaTime) {
    for (Particle& particle : particles) {
        particle.life -= deltaTime;
        if (particle.life <= 0.0f) {
            respawnParticle(particle);
        } else {
            particle.position += particle.velocity * deltaTime;
            // Alpha is half the remaining life. A particle with 1 s left has alpha 0.5, so it
            // fades to 0 as its life ends.
            particle.color.a = particle.life / 2.0f;
        }
    }
}
