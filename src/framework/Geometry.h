#pragma once

#include "framework/GeometryData.h"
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
    ~Geometry();

    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    // Makes the material's shader current, sets "modelMatrix" and "normalMatrix" (the upper-left 3x3 of
    // the inverse transpose, for normals), the material's uniforms, and draws the triangles.
    void draw();

    // Model space to world space.
    const glm::mat4& getModelMatrix() const { return modelMatrix; }
    void setModelMatrix(const glm::mat4& matrix) { modelMatrix = matrix; }

    GLuint getVertexArray() const { return vao; }
    GLuint getElementCount() const { return elements; }

  private:
    GLuint vao = 0;
    GLuint positionBuffer = 0;
    // 0 when the data had no colours.
    GLuint colorBuffer = 0;
    GLuint normalBuffer = 0;
    GLuint uvBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint elements = 0;
    std::shared_ptr<Material> material;
    glm::mat4 modelMatrix;
};
