#pragma once

#include "framework/GlHandle.h"
#include "render/LightAtlas.h"

#include <GL/glew.h>

#include <cstdint>
#include <vector>

// A mesh baked into a light atlas, drawable: attributes 0 (position), 1 (normal) and 2 (texture
// coordinates) as a Mesh lays them out, and 3 the vertex's texture coordinates in the atlas, uploaded
// once at construction; the indices stay in memory too, so the triangles can be drawn in another
// order each frame. Draws with the current program and the textures the caller bound; a mesh
// without vertices or indices draws nothing.
//
// Ownership: owns its vertex array and its three buffers (vertices, indices, and the indices in the
// order of the last drawTriangles), created in the constructor and deleted in the destructor. Not copyable;
// moving hands the names over and leaves the source empty (draws and deletes nothing). Needs a current OpenGL
// context from construction to destruction.
class LitMesh {
  public:
    explicit LitMesh(const LightAtlas::LitMeshData& data);

    LitMesh(const LitMesh&) = delete;
    LitMesh& operator=(const LitMesh&) = delete;
    LitMesh(LitMesh&& other) noexcept = default;
    LitMesh& operator=(LitMesh&& other) noexcept = default;

    // Every triangle, in the data's order.
    void draw() const;
    // The triangles listed (by their place in the index list divided by three), in that order;
    // numbers past the last triangle are skipped.
    void drawTriangles(const std::vector<std::uint32_t>& triangles) const;

    GLuint getVertexArray() const { return vertexArray.get(); }
    GLuint getVertexBuffer() const { return vertexBuffer.get(); }
    GLuint getIndexBuffer() const { return indexBuffer.get(); }
    GLuint getOrderBuffer() const { return orderBuffer.get(); }

  private:
    GlHandle vertexArray;
    GlHandle vertexBuffer;
    GlHandle indexBuffer;
    GlHandle orderBuffer;
    // Empty when the data had no vertices, and in a moved-from mesh: then nothing is drawn.
    std::vector<std::uint32_t> indices;
};
