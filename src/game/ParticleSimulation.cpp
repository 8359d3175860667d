/*
 * Starts and moves fountain particles on the CPU, drawing every random number from the caller's
 * generator, so the order of the below() calls fixes the fountain's pattern.
 */
#include "game/ParticleSimulation.h"

void respawnParticle(Particle& particle, GameRandom& random) {
    particle.life = 2.0f + static_cast<float>(random.below(100)) / 100.0f;
    // The second draw becomes z, since position is (b, 0.2, a): a draw of 250 gives (0.25 - 0.5) *
    // 4 = -1.0 m.
    const float a = (static_cast<float>(random.below(1000)) / 1000.0f - 0.5f) * (2.0f * particleSpread);
    const float b = (static_cast<float>(random.below(1000)) / 1000.0f - 0.5f) * (2.0f * particleSpread);
    particle.position = glm::vec3(b, 0.2f, a);
    particle.velocity = glm::vec3(0.0f, 0.6f + static_cast<float>(random.below(100)) / 500.0f, 0.0f);
    particle.color = glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
}

void advanceParticles(ParticleArray& particles, float deltaTime, GameRandom& random) {
    for (Particle& particle : particles) {
        particle.life -= deltaTime;
        // Any overshoot below zero is not carried into the new life.
        if (particle.life <= 0.0f) {
            respawnParticle(particle, random);
        } else {
            particle.position += particle.velocity * deltaTime;
            particle.color.a = particle.life / 2.0f;
        }
    }
}
