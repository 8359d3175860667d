#include "render/LitMesh.h"

#include <cstddef>
#include <utility>

LitMesh::LitMesh(const LightAtlas::LitMeshData& data) {
    using LitVertex = LightAtlas::LitVertex;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glGenBuffers(1, &orderBuffer);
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
    // A name becomes a buffer when first bound; the order's buffer is filled by drawTriangles.
    glBindBuffer(GL_COPY_WRITE_BUFFER, orderBuffer);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    // Without vertices the indices would address past the empty vertex buffer.
    if (!data.vertices.empty()) {
        indices = data.indices;
        indexCount = static_cast<GLsizei>(indices.size());
    }
}

LitMesh::~LitMesh() {
    release();
}

LitMesh::LitMesh(LitMesh&& other) noexcept
    : vertexArray(std::exchange(other.vertexArray, 0)), vertexBuffer(std::exchange(other.vertexBuffer, 0)),
      indexBuffer(std::exchange(other.indexBuffer, 0)), orderBuffer(std::exchange(other.orderBuffer, 0)),
      indexCount(std::exchange(other.indexCount, 0)), indices(std::exchange(other.indices, {})) {}

LitMesh& LitMesh::operator=(LitMesh&& other) noexcept {
    if (this != &other) {
        release();
        vertexArray = std::exchange(other.vertexArray, 0);
        vertexBuffer = std::exchange(other.vertexBuffer, 0);
        indexBuffer = std::exchange(other.indexBuffer, 0);
        orderBuffer = std::exchange(other.orderBuffer, 0);
        indexCount = std::exchange(other.indexCount, 0);
        indices = std::exchange(other.indices, {});
    }
    return *this;
}

void LitMesh::release() {
    // Names are made all four together, so a mesh has all of them or none (moved from).
    if (vertexArray == 0)
        return;
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &orderBuffer);
    vertexArray = 0;
    vertexBuffer = 0;
    indexBuffer = 0;
    orderBuffer = 0;
}

void LitMesh::drawTriangles(const std::vector<std::uint32_t>& triangles) const {
    if (indexCount == 0)
        return;
    std::vector<std::uint32_t> ordered;
    ordered.reserve(indices.size());
    for (std::uint32_t t : triangles)
        if (3 * static_cast<std::size_t>(t) + 2 < indices.size())
            ordered.insert(ordered.end(), indices.begin() + 3 * t, indices.begin() + 3 * t + 3);
    if (ordered.empty())
        return;
    glBindVertexArray(vertexArray);
    // The element buffer binding is the vertex array's: the order's buffer only while it draws. A
    // fresh store each time, so the driver need not wait for draws still reading the last one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, orderBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered.size() * sizeof(std::uint32_t)),
                 ordered.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ordered.size()), GL_UNSIGNED_INT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
}

void LitMesh::draw() const {
    if (indexCount == 0)
        return;
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
