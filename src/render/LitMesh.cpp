#include "render/LitMesh.h"

#include <cstddef>
#include <utility>

LitMesh::LitMesh(const LightAtlas::LitMeshData& data) {
    using LitVertex = LightAtlas::LitVertex;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    // data() of an empty vector may be null: an empty buffer store, nothing read.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(LitVertex)),
                 data.vertices.empty() ? nullptr : data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.empty() ? nullptr : data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(LitVertex);
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(LitVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(LitVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(LitVertex, texCoords)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(LitVertex, lightCoords)));
    glBindVertexArray(0);
    // Without vertices the indices would address past the empty vertex buffer.
    if (!data.vertices.empty())
        indexCount = static_cast<GLsizei>(data.indices.size());
}

LitMesh::~LitMesh() {
    release();
}

LitMesh::LitMesh(LitMesh&& other) noexcept
    : vertexArray(std::exchange(other.vertexArray, 0)), vertexBuffer(std::exchange(other.vertexBuffer, 0)),
      indexBuffer(std::exchange(other.indexBuffer, 0)), indexCount(std::exchange(other.indexCount, 0)) {}

LitMesh& LitMesh::operator=(LitMesh&& other) noexcept {
    if (this != &other) {
        release();
        vertexArray = std::exchange(other.vertexArray, 0);
        vertexBuffer = std::exchange(other.vertexBuffer, 0);
        indexBuffer = std::exchange(other.indexBuffer, 0);
        indexCount = std::exchange(other.indexCount, 0);
    }
    return *this;
}

void LitMesh::release() {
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

void LitMesh::draw() const {
    if (indexCount == 0)
        return;
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
