/*
 * Imports a model file into meshes and gives each mesh texture names loaded from the model's
 * folder. A per-model list keyed by material path loads each image once. The GlHandles that own
 * those names stay in the model, and the meshes hold only their ids.
 */
#include "render/Model.h"

#include "render/ImageTexture.h"
#include "render/ModelImporter.h"

#include <iostream>
#include <utility>

Model::Model(const std::string& path) {
    std::vector<ImportedMesh> imported;
    std::string error;
    if (!ModelImporter::importScene(path, imported, error)) {
        std::cout << "ERROR::ASSIMP:: " << error << std::endl;
        // Returns before directory is set, so a failed model has no meshes and an empty directory.
        return;
    }
    const std::size_t lastSlash = path.find_last_of('/');
    directory = lastSlash == std::string::npos ? path : path.substr(0, lastSlash);

    meshes.reserve(imported.size());
    for (ImportedMesh& mesh : imported) {
        std::vector<MeshTexture> textures = collectMaterialTextures(mesh.textures);
        meshes.emplace_back(std::move(mesh.vertices), std::move(mesh.indices), std::move(textures));
    }
}

void Model::draw(const ShaderProgram& shader) const {
    for (const Mesh& mesh : meshes)
        mesh.draw(shader);
}

std::vector<MeshTexture>
Model::collectMaterialTextures(const std::vector<ImportedMesh::TextureReference>& references) {
    std::vector<MeshTexture> textures;
    for (const ImportedMesh::TextureReference& reference : references) {
        const MeshTexture* cached = nullptr;
        // A linear search by exact path; on a hit the first entry is copied, so its type wins over
        // this reference's type.
        for (const MeshTexture& loaded : loadedTextures) {
            if (loaded.path == reference.path) {
                cached = &loaded;
                break;
            }
        }
        if (cached) {
            // cached is read before loadedTextures grows, so the pointer is still valid here.
            textures.push_back(*cached);
            continue;
        }
        MeshTexture texture;
        textureNames.push_back(loadTextureFile(reference.path.c_str(), directory));
        texture.id = textureNames.back().get();
        texture.type = reference.type;
        texture.path = reference.path;
        textures.push_back(texture);
        loadedTextures.push_back(texture);
    }
    return textures;
}
