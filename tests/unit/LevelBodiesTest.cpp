// The level's collision bodies: how a model's meshes become one triangle list, and what is built when
// a model has nothing to collide with.

#include "game/LevelBodies.h"
#include "game/LevelLayout.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "render/ImportedMesh.h"

#include <gtest/gtest.h>

namespace {

// Only the position of each vertex is set, and the indices 0, 1, 2 refer to this mesh's own
// vertices.
ImportedMesh triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    ImportedMesh mesh;
    for (const glm::vec3& p : {a, b, c}) {
        Vertex vertex;
        vertex.position = p;
        mesh.vertices.push_back(vertex);
    }
    mesh.indices = {0, 1, 2};
    return mesh;
}

} // namespace

TEST(LevelBodies, GathersEveryMeshWithItsIndicesShiftedAndNothingWelded) {
    // The second mesh's vertices are appended after the first, so its indices shift by 3: 0, 1, 2
    // becomes 3, 4, 5.
    const std::vector<ImportedMesh> meshes = {triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0}),
                                              triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0})};
    const GatheredTriangles gathered = gatherTriangles(meshes);
    EXPECT_EQ(gathered.points.size(), 6u); // the shared corners stay separate points
    EXPECT_EQ(gathered.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    const auto mesh = cookTriangleMesh(gatherTriangles(meshes));
    ASSERT_TRUE(mesh);
    // The two coinciding triangles are not merged when cooked, so both count.
    EXPECT_EQ(mesh->triangleCount(), 2u);
}

TEST(LevelBodies, AModelWithoutTrianglesGetsNoBodyButTheCrateIsAlwaysThere) {
    testing::internal::CaptureStderr();
    // No meshes gather no triangles, and cooking then prints a failure to stderr and returns null.
    const auto empty = cookTriangleMesh(gatherTriangles(std::vector<ImportedMesh>{}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to cook triangle mesh\n");
    EXPECT_EQ(empty, nullptr);

    PhysicsWorld world;
    const auto floor = cookTriangleMesh(
        gatherTriangles(std::vector<ImportedMesh>{triangle({-9, 0, -9}, {0, 0, 9}, {9, 0, -9})}));
    // Only the maze mesh is given, so the roof and door get no bodies, while the crate is built in
    // any case.
    const LevelBodies bodies = createLevelBodies(world, LevelMeshes{floor, nullptr, nullptr});
    ASSERT_NE(bodies.maze, nullptr);
    EXPECT_EQ(bodies.roof, nullptr);
    EXPECT_EQ(bodies.door, nullptr);
    ASSERT_NE(bodies.crate, nullptr);
    EXPECT_STREQ(bodies.crate->getName(), "crate");
    EXPECT_EQ(bodies.crate->getPosition(), crateStart);
    EXPECT_NEAR(bodies.crate->getMass(), 211.2f, 1e-3f);
}
