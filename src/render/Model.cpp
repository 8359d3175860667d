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

Model::~Model() {
    releaseTextures();
}

Model::Model(Model&& other) noexcept
    : meshes(std::exchange(other.meshes, {})), directory(std::move(other.directory)),
      loadedTextures(std::exchange(other.loadedTextures, {})) {}

Model& Model::operator=(Model&& other) noexcept {
    if (this != &other) {
        releaseTextures();
        meshes = std::exchange(other.meshes, {});
        directory = std::move(other.directory);
        loadedTextures = std::exchange(other.loadedTextures, {});
    }
    return *this;
}

void Model::releaseTextures() {
    // The meshes only borrow these names, so they are deleted here and nowhere else.
    for (const MeshTexture& texture : loadedTextures)
        glDeleteTextures(1, &texture.id);
    loadedTextures.clear();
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
        for (const MeshTexture& loaded : loadedTextures) {
            if (loaded.path == reference.path) {
                cached = &loaded;
                break;
            }
        }
        if (cached) {
            textures.push_back(*cached);
            continue;
        }
        MeshTexture texture;
        texture.id = loadTextureFile(reference.path.c_str(), directory);
        texture.type = reference.type;
        texture.path = reference.path;
        textures.push_back(texture);
        loadedTextures.push_back(texture);
    }
    return textures;
}
