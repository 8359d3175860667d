#pragma once

#include <glm/glm.hpp>

#include <cstddef>

// One interleaved mesh vertex, uploaded to the GPU byte for byte (attributes 0-6, stride 88 bytes).
// Positions are in the model file's own coordinates. Every field starts at zero, so fields the
// import does not fill (bones always; tangents without texture coordinates) are well defined.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 texCoords{0.0f};
    glm::vec3 tangent{0.0f};
    glm::vec3 bitangent{0.0f};
    glm::ivec4 boneIds{0};
    glm::vec4 boneWeights{0.0f};
};

static_assert(sizeof(Vertex) == 88, "Vertex is a GPU format: 88 tightly packed bytes");
static_assert(offsetof(Vertex, normal) == 12 && offsetof(Vertex, texCoords) == 24 &&
                  offsetof(Vertex, tangent) == 32 && offsetof(Vertex, bitangent) == 44 &&
                  offsetof(Vertex, boneIds) == 56 && offsetof(Vertex, boneWeights) == 72,
              "Vertex field offsets are part of the GPU format");
