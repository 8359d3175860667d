/*
 * Uploads a GeometryData into one vertex array, with a buffer per attribute and an index buffer,
 * and draws it with its material. The constructor binds the vertex array first because each
 * attribute description and the element binding are recorded in the bound array. draw() makes the
 * shader current before setting uniforms, since uniforms go to the current program.
 */
#include "framework/Geometry.h"

#include "framework/VertexAttributes.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <utility>

namespace {

// Fills a new array buffer with `values` and describes it as tightly packed floats at `location`
// of the bound vertex array.
template <typename Vector> GlHandle uploadAttribute(GLuint location, const std::vector<Vector>& values) {
    GlHandle buffer = GlHandle::create(GlKind::Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(Vector)), values.data(),
                 GL_STATIC_DRAW);
    // Vector::length() is the component count, 3 for vec3 and 2 for vec2, matching the packed
    // floats just uploaded.
    setVertexAttributes(0, {{location, Vector::length()}});
    return buffer;
}

} // namespace

Geometry::Geometry(glm::mat4 modelMatrix, const GeometryData& data, std::shared_ptr<Material> material)
    : elements(static_cast<GLuint>(data.indices.size())), material(std::move(material)),
      modelMatrix(modelMatrix) {
    vao = GlHandle::create(GlKind::VertexArray);
    glBindVertexArray(vao.get());

    positionBuffer = uploadAttribute(0, data.positions);
    normalBuffer = uploadAttribute(1, data.normals);
    uvBuffer = uploadAttribute(2, data.uvs);
    // Without colours, location 3 is never described here.
    if (!data.colors.empty())
        colorBuffer = uploadAttribute(3, data.colors);

    indexBuffer = GlHandle::create(GlKind::Buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);

    // Unbound in this order for the same reason as the teapot: the element binding belongs to the
    // vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Geometry::draw() {
    Shader* shader = material->getShader();
    shader->use();
    shader->setUniform("modelMatrix", modelMatrix);
    // Recomputed on every draw from the current model matrix, so setModelMatrix needs nothing
    // else. A scale of (2, 1, 1) gives a diagonal of (0.5, 1, 1), which keeps normals
    // perpendicular to the stretched surface.
    shader->setUniform("normalMatrix", glm::mat3(glm::inverseTranspose(modelMatrix)));
    material->setUniforms();

    glBindVertexArray(vao.get());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(elements), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
