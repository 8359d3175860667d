#pragma once

// Small hand-made collision meshes for physics tests, wound counter-clockwise seen from outside.

#include "physics/CollisionMesh.h"

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

struct MeshBuilder {
    std::vector<glm::vec3> points;
    std::vector<std::uint32_t> indices;

    // A quad a-b-c-d, counter-clockwise seen from the side it faces.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto base = static_cast<std::uint32_t>(points.size());
        points.insert(points.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // A closed axis-aligned box facing outwards.
    void box(glm::vec3 lo, glm::vec3 hi) {
        quad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}); // top
        quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}); // bottom
        quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}); // +x
        quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}); // -x
        quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}); // +z
        quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}); // -z
    }

    // A ramp rising along +x from (x0, 0) at `degrees`, `length` long horizontally, z from z0 to z1,
    // with a flat top continuing for `topLength` and a vertical back down to y = 0.
    void ramp(float x0, float length, float degrees, float z0, float z1, float topLength) {
        const float h = length * std::tan(glm::radians(degrees));
        const float x1 = x0 + length, x2 = x1 + topLength;
        quad({x0, 0, z0}, {x0, 0, z1}, {x1, h, z1}, {x1, h, z0});
        quad({x1, h, z0}, {x1, h, z1}, {x2, h, z1}, {x2, h, z0});
        quad({x2, 0, z0}, {x2, h, z0}, {x2, h, z1}, {x2, 0, z1});
    }

    std::shared_ptr<CollisionMesh> build() const { return CollisionMesh::create(points, indices); }
};
