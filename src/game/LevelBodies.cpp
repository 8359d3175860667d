/*
 * Cooks gathered triangles into shared collision meshes and adds them to a world as static bodies,
 * plus one dynamic crate. A mesh that is null gives a null body, so the level simply lacks that
 * shape.
 */
#include "game/LevelBodies.h"

#include "game/LevelLayout.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace {

PhysicsBody* addStatic(PhysicsWorld& world, std::shared_ptr<CollisionMesh> mesh, const glm::vec3& position) {
    // A null mesh adds no body and yields null.
    return mesh ? world.addStaticMesh(std::move(mesh), position, levelMaterial) : nullptr;
}

} // namespace

std::shared_ptr<CollisionMesh> cookTriangleMesh(GatheredTriangles triangles) {
    // The points and indices are moved out of the by-value argument rather than copied again.
    return CollisionMesh::create(std::move(triangles.points), std::move(triangles.indices));
}

LevelMeshes cookLevelMeshes(GatheredTriangles maze, GatheredTriangles roof, GatheredTriangles door) {
    LevelMeshes meshes;
    meshes.maze = cookTriangleMesh(std::move(maze));
    meshes.roof = cookTriangleMesh(std::move(roof));
    meshes.door = cookTriangleMesh(std::move(door));
    return meshes;
}

LevelBodies createLevelBodies(PhysicsWorld& world, const LevelMeshes& meshes) {
    LevelBodies bodies;
    bodies.maze = addStatic(world, meshes.maze, glm::vec3(0.0f));
    bodies.roof = addStatic(world, meshes.roof, roofPosition);
    bodies.door = addStatic(world, meshes.door, doorPosition);
    // The crate needs no mesh, so it is added whether or not any level mesh cooked.
    bodies.crate = world.addDynamicBox(crateHalfExtents, crateStart, crateDensity, levelMaterial);
    bodies.crate->setName("crate");
    return bodies;
}
