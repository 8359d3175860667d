#pragma once

#include "render/ImportedMesh.h"

#include <assimp/material.h>

#include <string>
#include <vector>

struct aiMesh;
struct aiNode;
struct aiScene;

// Reads a model file with Assimp into plain meshes; touches no GPU state, so it runs without a
// graphics context. The import triangulates polygons, generates smooth normals where the file has
// none, flips texture v (images are stored top row first) and computes tangents. Node transforms are
// not applied: vertices stay in the file's coordinates. Meshes come in depth-first, pre-order node
// order, each node's own meshes before its children's.
class ModelImporter {
  public:
    // On failure (unreadable file, parse error, incomplete scene, no root node) returns false, sets
    // error to "Cannot import '<path>': " and Assimp's error text, and leaves meshes as they were.
    static bool importScene(const std::string& path, std::vector<ImportedMesh>& meshes, std::string& error);

  private:
    static void collectNode(const aiNode* node, const aiScene* scene, std::vector<ImportedMesh>& meshes);
    static ImportedMesh convertMesh(const aiMesh* mesh, const aiScene* scene);
    static void collectTextureReferences(const aiMaterial* material, aiTextureType assimpType,
                                         const char* typeName,
                                         std::vector<ImportedMesh::TextureReference>& textures);
};
