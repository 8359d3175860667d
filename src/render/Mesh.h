#pragma once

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
// Ownership: a plain copyable value; copies share the same vertex array, buffers and textures, which
// are never deleted and live until the graphics context is destroyed. Needs a current OpenGL context.
class Mesh {
  public:
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices, std::vector<MeshTexture> textures);

    // Binds texture i to unit i and points the sampler "<type><n>" at it, n counting from 1 per type
    // ("texture_diffuse1", "texture_diffuse2", "texture_specular1", ...); samplers and units the mesh
    // has no texture for keep what the caller set. Draws the triangles with the current program,
    // which the caller has activated; leaves GL_TEXTURE0 active.
    void draw(const ShaderProgram& shader) const;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshTexture> textures;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;

  private:
    void uploadToGpu();
};
