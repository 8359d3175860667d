#pragma once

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
// Ownership: a plain value; its meshes' GPU objects and textures are never deleted and live until the
// graphics context is destroyed. Needs a current OpenGL context to be built and drawn.
class Model {
  public:
    // path is relative to the working directory, with '/' separators.
    explicit Model(const std::string& path);

    // Draws every mesh in order with the given program, which the caller has activated and fed its
    // other uniforms. Leaves GL_TEXTURE0 active when the model has meshes; without meshes it touches
    // no state.
    void draw(const ShaderProgram& shader) const;

    // Every texture loaded for this model so far, in load order.
    std::vector<MeshTexture> loadedTextures;
    std::vector<Mesh> meshes;
    // The model path up to its last '/', or the whole path when it has none.
    std::string directory;

  private:
    std::vector<MeshTexture>
    collectMaterialTextures(const std::vector<ImportedMesh::TextureReference>& references);
};
