#include "game/LevelBodies.h"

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

LevelBodies createLevelBodies(PhysicsWorld& world, std::shared_ptr<CollisionMesh> maze,
                              std::shared_ptr<CollisionMesh> roof, std::shared_ptr<CollisionMesh> door,
                              const glm::vec3& doorPosition) {
    LevelBodies bodies;
    bodies.maze = addStatic(world, std::move(maze), glm::vec3(0.0f));
    bodies.roof = addStatic(world, std::move(roof), roofPosition);
    bodies.door = addStatic(world, std::move(door), doorPosition);
    bodies.crate = world.addDynamicBox(crateHalfExtents, crateStart, crateDensity, levelMaterial);
    bodies.crate->setName("crate");
    return bodies;
}
