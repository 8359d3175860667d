#pragma once

#include "physics/CollisionMesh.h"
#include "physics/PhysicsMaterial.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class PhysicsBody;
class PhysicsWorld;

// The material of every level shape and of the player: friction 0.5, restitution 0.6.
inline constexpr PhysicsMaterial levelMaterial{0.5f, 0.5f, 0.6f};

// One model's triangles as one list: every mesh's points in order, and its indices shifted by the
// number of points gathered before it, so they name points of the combined list. Nothing is welded or
// dropped. Works on any list of meshes with `vertices` (each with a `position`) and `indices`: the
// meshes of a loaded model and imported meshes alike, so the simulation needs neither type.
struct GatheredTriangles {
    std::vector<glm::vec3> points;
    std::vector<std::uint32_t> indices;
};
template <class MeshList> GatheredTriangles gatherTriangles(const MeshList& meshes) {
    GatheredTriangles gathered;
    for (const auto& mesh : meshes) {
        const auto base = static_cast<std::uint32_t>(gathered.points.size());
        for (const auto& vertex : mesh.vertices)
            gathered.points.push_back(vertex.position);
        for (const std::uint32_t index : mesh.indices)
            gathered.indices.push_back(index + base);
    }
    return gathered;
}

// The collision mesh of a model's triangles; null (after "Failed to cook triangle mesh" on standard
// error) when the model has none.
std::shared_ptr<CollisionMesh> cookTriangleMesh(GatheredTriangles triangles);

// The three level models' collision meshes, cooked once and shared by every session of a run; a mesh
// that could not be cooked is null.
struct LevelMeshes {
    std::shared_ptr<CollisionMesh> maze;
    std::shared_ptr<CollisionMesh> roof;
    std::shared_ptr<CollisionMesh> door;
};

// Cooks the maze, the roof and the door, in this order (a failure's line comes in the same order).
LevelMeshes cookLevelMeshes(GatheredTriangles maze, GatheredTriangles roof, GatheredTriangles door);

// The level's bodies in the world; a body whose mesh could not be cooked is null and simply missing.
struct LevelBodies {
    PhysicsBody* maze = nullptr;
    PhysicsBody* roof = nullptr;
    PhysicsBody* door = nullptr;  // doorActor: removed once the door has sunk
    PhysicsBody* crate = nullptr; // crateActor, named "crate"
};

// Adds the maze at the origin, the roof at roofPosition, the closed door at doorPosition and the
// crate at crateStart, in this order.
LevelBodies createLevelBodies(PhysicsWorld& world, const LevelMeshes& meshes);
