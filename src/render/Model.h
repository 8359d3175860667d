#pragma once

#include "framework/GlHandle.h"
#include "render/ImportedMesh.h"
#include "render/Mesh.h"
#include "render/MeshTexture.h"
#include "render/ShaderProgram.h"

#include <string>
#include <vector>

// A model file (OBJ with its material library) as a list of drawable meshes with their textures.
//
// Guarantees: construction never throws. A file that can't be imported prints "ERROR::ASSIMP:: " and
// Assimp's error text; the model then has no meshes and draws nothing. Each image is loaded once per
// model: later references to the same material path (exact, case-sensitive) reuse the first texture,
// type included. Texture paths are joined to the model's folder exactly as the material writes them.
//
// Ownership: owns its meshes (each deletes its own vertex array and buffers) and every texture it
// loaded, which it deletes once in its destructor however many meshes share it. Not copyable; moving
// hands meshes and textures over and leaves the source empty (no meshes, no textures, deletes
// nothing). Needs a current OpenGL context from construction to destruction.
class Model {
  public:
    // path is relative to the working directory, with '/' separators.
    explicit Model(const std::string& path);

    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;
    Model(Model&& other) noexcept = default;
    Model& operator=(Model&& other) noexcept = default;

    // Draws every mesh in order with the given program, which the caller has activated and fed its
    // other uniforms. Leaves GL_TEXTURE0 active when the model has meshes; without meshes it touches
    // no state.
    void draw(const ShaderProgram& shader) const;

    // Every texture this model loaded, in load order, each name once.
    const std::vector<MeshTexture>& getLoadedTextures() const { return loadedTextures; }

    std::vector<Mesh> meshes;
    // The model path up to its last '/', or the whole path when it has none.
    std::string directory;

  private:
    std::vector<MeshTexture>
    collectMaterialTextures(const std::vector<ImportedMesh::TextureReference>& references);

    std::vector<MeshTexture> loadedTextures;
    // The names in loadedTextures, owned here: the meshes only borrow them.
    std::vector<GlHandle> textureNames;
};
