#include "render/Mesh.h"

#include <cstddef>
#include <string>
#include <utility>

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices,
           std::vector<MeshTexture> textures)
    : vertices(std::move(vertices)), indices(std::move(indices)), textures(std::move(textures)) {
    uploadToGpu();
}

Mesh::~Mesh() {
    release();
}

Mesh::Mesh(Mesh&& other) noexcept {
    takeFrom(other);
}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        release();
        takeFrom(other);
    }
    return *this;
}

void Mesh::takeFrom(Mesh& other) noexcept {
    vertices = std::exchange(other.vertices, {});
    indices = std::exchange(other.indices, {});
    textures = std::exchange(other.textures, {});
    vertexArray = std::exchange(other.vertexArray, 0);
    vertexBuffer = std::exchange(other.vertexBuffer, 0);
    indexBuffer = std::exchange(other.indexBuffer, 0);
}

void Mesh::release() {
    // Names are made all three together, so a mesh has all of them or none (moved from).
    if (vertexArray == 0)
        return;
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    vertexArray = 0;
    vertexBuffer = 0;
    indexBuffer = 0;
}

void Mesh::uploadToGpu() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);

    glBindVertexArray(vertexArray);
    // data() of an empty vector may be null: an empty buffer store, nothing read.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.empty() ? nullptr : vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is recorded in the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.empty() ? nullptr : indices.data(), GL_STATIC_DRAW);

    const GLsizei stride = sizeof(Vertex);
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, texCoords)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, tangent)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, bitangent)));
    glEnableVertexAttribArray(5);
    glVertexAttribIPointer(5, 4, GL_INT, stride, offset(offsetof(Vertex, boneIds)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(Vertex, boneWeights)));
    glBindVertexArray(0);
}

void Mesh::draw(const ShaderProgram& shader) const {
    unsigned int diffuseNumber = 1;
    unsigned int specularNumber = 1;
    unsigned int normalNumber = 1;
    unsigned int heightNumber = 1;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const MeshTexture& texture = textures[i];
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        std::string number;
        if (texture.type == "texture_diffuse")
            number = std::to_string(diffuseNumber++);
        else if (texture.type == "texture_specular")
            number = std::to_string(specularNumber++);
        else if (texture.type == "texture_normal")
            number = std::to_string(normalNumber++);
        else if (texture.type == "texture_height")
            number = std::to_string(heightNumber++);
        const std::string name = texture.type + number;
        glUniform1i(glGetUniformLocation(shader.getHandle(), name.c_str()), static_cast<GLint>(i));
        glBindTexture(GL_TEXTURE_2D, texture.id);
    }

    // Without vertices the index buffer would address past the empty vertex buffer.
    if (!vertices.empty() && !indices.empty()) {
        glBindVertexArray(vertexArray);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }
    glActiveTexture(GL_TEXTURE0);
}
