#pragma once

#include "render/LightAtlas.h"

#include <GL/glew.h>

// A mesh baked into a light atlas, drawable: attributes 0 (position), 1 (normal) and 2 (texture
// coordinates) as a Mesh lays them out, and 3 the vertex's texture coordinates in the atlas, all
// uploaded once at construction. Draws its triangles with the current program and the textures the
// caller bound; a mesh without vertices or indices draws nothing.
//
// Ownership: owns its vertex array and its two buffers, created in the constructor and deleted in
// the destructor. Not copyable; moving hands the names over and leaves the source empty (draws and
// deletes nothing). Needs a current OpenGL context from construction to destruction.
class LitMesh {
  public:
    explicit LitMesh(const LightAtlas::LitMeshData& data);
    ~LitMesh();

    LitMesh(const LitMesh&) = delete;
    LitMesh& operator=(const LitMesh&) = delete;
    LitMesh(LitMesh&& other) noexcept;
    LitMesh& operator=(LitMesh&& other) noexcept;

    void draw() const;

    GLuint getVertexArray() const { return vertexArray; }
    GLuint getVertexBuffer() const { return vertexBuffer; }
    GLuint getIndexBuffer() const { return indexBuffer; }

  private:
    void release();

    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};
