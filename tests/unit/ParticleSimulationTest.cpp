/*
 * Tests the particle step through its entry points: from zero life, advanceParticles respawns
 * every particle; respawnParticle uses four GameRandom draws in a fixed order; a live particle
 * loses dt of life, fades with alpha = life / 2 and rises at its upward speed. Two generators with
 * the same seed are expected to give the same numbers, so a test can predict each spawn value.
 */
#include "game/ParticleSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Every spawn value lies on its grid and in its range; the colour is opaque yellow.
void expectFreshSpawn(const Particle& particle) {
    EXPECT_GE(particle.life, 2.0f);
    // Life is 2 + (r % 100) / 100, so the largest is 2 + 99 / 100 = 2.99.
    EXPECT_LE(particle.life, 2.99f + 1e-6f);
    EXPECT_EQ(particle.position.y, 0.2f);
    for (float coordinate : {particle.position.x, particle.position.z}) {
        EXPECT_GE(coordinate, -2.0f);
        EXPECT_LE(coordinate, 1.996f + 1e-6f);
        // Coordinates are (r % 1000 / 1000 - 0.5) * 4: r % 1000 = 999 gives 1.996, 0 gives -2, one
        // step is 0.004. The 1e-2 tolerance absorbs float rounding of the step count.
        const float steps = (coordinate + 2.0f) / 0.004f;
        EXPECT_NEAR(steps, std::round(steps), 1e-2f) << coordinate << " is off the 0.004 grid";
    }
    EXPECT_EQ(particle.velocity.x, 0.0f);
    EXPECT_EQ(particle.velocity.z, 0.0f);
    EXPECT_GE(particle.velocity.y, 0.6f);
    // Upward speed is 0.6 + (r % 100) / 500, at most 0.6 + 99 / 500 = 0.798.
    EXPECT_LE(particle.velocity.y, 0.798f + 1e-6f);
    EXPECT_EQ(particle.color, glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
}

} // namespace

TEST(ParticleSimulation, FirstUpdateRespawnsAllParticles) {
    ParticleArray particles{}; // every life 0, as a session starts them
    GameRandom random(12345);
    advanceParticles(particles, 0.016f, random);
    for (const Particle& particle : particles)
        expectFreshSpawn(particle);
}

TEST(ParticleSimulation, SpawnDrawsLifeThenZThenXThenSpeed) {
    GameRandom numbers(99);
    // A second generator with the same seed supplies the draws that respawnParticle should
    // consume.
    const std::uint32_t r1 = numbers.next(), r2 = numbers.next(), r3 = numbers.next(), r4 = numbers.next();
    GameRandom random(99);
    Particle particle;
    respawnParticle(particle, random);
    EXPECT_EQ(particle.life, 2.0f + static_cast<float>(r1 % 100) / 100.0f);
    EXPECT_EQ(particle.position.z, (static_cast<float>(r2 % 1000) / 1000.0f - 0.5f) * 4.0f);
    EXPECT_EQ(particle.position.x, (static_cast<float>(r3 % 1000) / 1000.0f - 0.5f) * 4.0f);
    EXPECT_EQ(particle.velocity.y, 0.6f + static_cast<float>(r4 % 100) / 500.0f);
}

TEST(ParticleSimulation, LivingParticlesRiseAndFadeWithLife) {
    ParticleArray particles{};
    GameRandom random(7);
    advanceParticles(particles, 0.016f, random);
    // A copy of the fresh spawns is the baseline for the 0.5 s step.
    const ParticleArray spawned = particles;

    const float deltaTime = 0.5f;
    advanceParticles(particles, deltaTime, random);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& before = spawned[i];
        const Particle& after = particles[i];
        EXPECT_FLOAT_EQ(after.life, before.life - deltaTime);
        EXPECT_FLOAT_EQ(after.color.a, after.life / 2.0f);
        EXPECT_EQ(glm::vec3(after.color), glm::vec3(1.0f, 1.0f, 0.0f));
        EXPECT_EQ(after.position.x, before.position.x);
        EXPECT_EQ(after.position.z, before.position.z);
        // Horizontal velocity is zero, so only y moves, from the spawn height 0.2.
        EXPECT_FLOAT_EQ(after.position.y, 0.2f + before.velocity.y * deltaTime);
    }
}

TEST(ParticleSimulation, ExpiredParticleRespawnsWithoutMoving) {
    ParticleArray particles{};
    for (Particle& particle : particles) {
        particle.life = 1.0f;
        // The high position and speed would leave y far from 0.2 if the respawned particle were
        // also moved in this update.
        particle.position = glm::vec3(0.5f, 10.0f, 0.5f);
        particle.velocity = glm::vec3(0.0f, 100.0f, 0.0f);
    }
    // A stall longer than any lifetime: everything respawns in this one update.
    GameRandom random(5);
    advanceParticles(particles, 3.5f, random);
    for (const Particle& particle : particles)
        expectFreshSpawn(particle);
}
