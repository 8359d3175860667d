#pragma once

#include "framework/GeometryData.h"
#include "framework/GlHandle.h"
#include "framework/Material.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <memory>

// A GeometryData uploaded to the GPU, drawn with a shared Material at its model matrix.
//
// Vertex attributes: 0 positions (vec3), 1 normals (vec3), 2 uvs (vec2), 3 colours (vec3) only when
// the data has colours; otherwise attribute 3 has no buffer and stays disabled. Indices are unsigned
// 32-bit triangles.
//
// Ownership: owns its vertex array and buffers, created in the constructor and deleted in the
// destructor; neither copyable nor movable, so one object deletes them. Shares ownership of its
// material, which must not be null. Needs a current OpenGL context from construction to destruction.
class Geometry {
  public:
    Geometry(glm::mat4 modelMatrix, const GeometryData& data, std::shared_ptr<Material> material);

    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    // Makes the material's shader current, sets "modelMatrix" and "normalMatrix" (the upper-left 3x3 of
    // the inverse transpose, for normals), the material's uniforms, and draws the triangles.
    void draw();

    // Model space to world space.
    const glm::mat4& getModelMatrix() const { return modelMatrix; }
    void setModelMatrix(const glm::mat4& matrix) { modelMatrix = matrix; }

    GLuint getVertexArray() const { return vao.get(); }
    GLuint getElementCount() const { return elements; }

  private:
    GlHandle vao;
    GlHandle positionBuffer;
    // Empty when the data had no colours.
    GlHandle colorBuffer;
    GlHandle normalBuffer;
    GlHandle uvBuffer;
    GlHandle indexBuffer;
    GLuint elements = 0;
    std::shared_ptr<Material> material;
    glm::mat4 modelMatrix;
};
