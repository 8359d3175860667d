#include "game/LevelBodies.h"

#include "game/LevelLayout.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "render/ImportedMesh.h"
#include "render/Model.h"

namespace {

std::shared_ptr<CollisionMesh> cook(GatheredTriangles gathered) {
    return CollisionMesh::create(std::move(gathered.points), std::move(gathered.indices));
}

PhysicsBody* addStatic(PhysicsWorld& world, std::shared_ptr<CollisionMesh> mesh, const glm::vec3& position) {
    return mesh ? world.addStaticMesh(std::move(mesh), position, levelMaterial) : nullptr;
}

} // namespace

std::shared_ptr<CollisionMesh> cookTriangleMesh(const Model& model) {
    return cook(gatherTriangles(model.meshes));
}

std::shared_ptr<CollisionMesh> cookTriangleMesh(const std::vector<ImportedMesh>& meshes) {
    return cook(gatherTriangles(meshes));
}

LevelMeshes cookLevelMeshes(const Model& maze, const Model& roof, const Model& door) {
    LevelMeshes meshes;
    meshes.maze = cookTriangleMesh(maze);
    meshes.roof = cookTriangleMesh(roof);
    meshes.door = cookTriangleMesh(door);
    return meshes;
}

LevelBodies createLevelBodies(PhysicsWorld& world, const LevelMeshes& meshes) {
    LevelBodies bodies;
    bodies.maze = addStatic(world, meshes.maze, glm::vec3(0.0f));
    bodies.roof = addStatic(world, meshes.roof, roofPosition);
    bodies.door = addStatic(world, meshes.door, doorPosition);
    bodies.crate = world.addDynamicBox(crateHalfExtents, crateStart, crateDensity, levelMaterial);
    bodies.crate->setName("crate");
    return bodies;
}
