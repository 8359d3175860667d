#pragma once

// The committed level's collision meshes (maze, roof, door), imported from assets/objects and cooked
// once per test program, for tests that run a GameSession on the real level without a window.

#include "game/LevelBodies.h"
#include "render/ModelImporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::shared_ptr<CollisionMesh> cookLevelModel(const std::string& name) {
    std::vector<ImportedMesh> meshes;
    std::string error;
    const std::string path = std::string(VEXA_SOURCE_DIR) + "/assets/objects/" + name;
    if (!ModelImporter::importScene(path, meshes, error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return cookTriangleMesh(gatherTriangles(meshes));
}

// Null meshes (after a test failure naming the file) when a model cannot be read.
inline const LevelMeshes& realLevel() {
    static const LevelMeshes meshes{cookLevelModel("maze.obj"), cookLevelModel("roof_maze.obj"),
                                    cookLevelModel("door_maze.obj")};
    return meshes;
}

inline bool isComplete(const LevelMeshes& meshes) {
    return meshes.maze && meshes.roof && meshes.door;
}
