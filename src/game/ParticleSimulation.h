#pragma once

#include "game/GameRandom.h"
#include "game/Particle.h"

// The fountain's motion on the CPU, free of graphics state and allocations. Random numbers come from
// the generator the caller hands in (the session's own), so the fountain repeats with the run.

// Particles rise from x and z offsets in [-particleSpread, particleSpread) about the fountain's origin
// (metres).
inline constexpr float particleSpread = 2.0f;

// Starts a particle anew: 2.00-2.99 s of life, x and z on a 4 x 4 grid of 0.004 steps in
// [-2.0, 1.996], height 0.2, rising straight up at 0.6-0.798 units per second, opaque yellow.
// Draws four numbers from `random`, in order: life, z, x, speed.
void respawnParticle(Particle& particle, GameRandom& random);

// One frame of deltaTime seconds (> 0): each particle loses deltaTime of life; one whose life is
// used up respawns (and does not move this frame), the others move with their velocity and fade,
// alpha = life / 2 (slightly above 1 right after a respawn, down to 0).
void advanceParticles(ParticleArray& particles, float deltaTime, GameRandom& random);
