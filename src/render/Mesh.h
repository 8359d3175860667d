#pragma once

#include "framework/GlHandle.h"
#include "render/MeshTexture.h"
#include "render/ShaderProgram.h"
#include "render/Vertex.h"

#include <GL/glew.h>

#include <cstdint>
#include <vector>

// One drawable mesh: its vertices and indices stay in memory (physics reads positions and indices)
// and are uploaded once, at construction, into a vertex array with attributes 0-6 laid out as
// Vertex. A mesh without vertices or without indices uploads empty buffers and draws nothing.
//
// Ownership: owns its vertex array and its two buffers, created in the constructor and deleted in
// the destructor. The textures are only borrowed: their names belong to whoever loaded them (the
// Model), which keeps them alive while the mesh draws and deletes each once. Not copyable; moving
// hands the vertex array, the buffers and the data over and leaves the source empty (no names, no
// vertices, draws and deletes nothing). Needs a current OpenGL context from construction to
// destruction.
class Mesh {
  public:
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::vector<MeshTexture> textures);

    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    Mesh(Mesh&& other) noexcept = default;
    Mesh& operator=(Mesh&& other) noexcept = default;

    // Binds texture i to unit i and points the sampler "<type><n>" at it, n counting from 1 per type
    // ("texture_diffuse1", "texture_diffuse2", "texture_specular1", ...); samplers and units the mesh
    // has no texture for keep what the caller set. Draws the triangles with the current program,
    // which the caller has activated; leaves GL_TEXTURE0 active.
    void draw(const ShaderProgram& shader) const;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshTexture> textures;

    GLuint getVertexArray() const { return vertexArray.get(); }
    GLuint getVertexBuffer() const { return vertexBuffer.get(); }
    GLuint getIndexBuffer() const { return indexBuffer.get(); }

  private:
    void uploadToGpu();

    GlHandle vertexArray;
    GlHandle vertexBuffer;
    GlHandle indexBuffer;
};
