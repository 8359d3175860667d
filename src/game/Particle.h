#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstddef>

// One fountain particle, uploaded byte for byte as per-instance data (44 tightly packed bytes).
// position is relative to the fountain's origin, in world units; velocity in units per second;
// life in seconds left.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 color{0.0f};
    float life = 0.0f;
};

static_assert(sizeof(Particle) == 44, "Particle is a GPU format: 44 tightly packed bytes");
static_assert(offsetof(Particle, velocity) == 12 && offsetof(Particle, color) == 24 &&
                  offsetof(Particle, life) == 40,
              "Particle field offsets are part of the GPU format");

constexpr std::size_t particleCount = 400;
using ParticleArray = std::array<Particle, particleCount>;
