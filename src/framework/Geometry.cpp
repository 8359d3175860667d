#include "framework/Geometry.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <utility>

namespace {

// Fills a new array buffer with `values` and describes it as tightly packed floats at `location`
// of the bound vertex array.
template <typename Vector> GLuint uploadAttribute(GLuint location, const std::vector<Vector>& values) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(Vector)), values.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, Vector::length(), GL_FLOAT, GL_FALSE, 0, nullptr);
    return buffer;
}

} // namespace

Geometry::Geometry(glm::mat4 modelMatrix, const GeometryData& data, std::shared_ptr<Material> material)
    : elements(static_cast<GLuint>(data.indices.size())), material(std::move(material)),
      modelMatrix(modelMatrix) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);

    positionBuffer = uploadAttribute(0, data.positions);
    normalBuffer = uploadAttribute(1, data.normals);
    uvBuffer = uploadAttribute(2, data.uvs);
    if (!data.colors.empty())
        colorBuffer = uploadAttribute(3, data.colors);

    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);

    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

Geometry::~Geometry() {
    glDeleteBuffers(1, &positionBuffer);
    if (colorBuffer != 0)
        glDeleteBuffers(1, &colorBuffer);
    glDeleteBuffers(1, &normalBuffer);
    glDeleteBuffers(1, &uvBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteVertexArrays(1, &vao);
}

void Geometry::draw() {
    Shader* shader = material->getShader();
    shader->use();
    shader->setUniform("modelMatrix", modelMatrix);
    shader->setUniform("normalMatrix", glm::mat3(glm::inverseTranspose(modelMatrix)));
    material->setUniforms();

    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(elements), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
