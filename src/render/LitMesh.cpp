#include "render/LitMesh.h"

#include "framework/VertexAttributes.h"

#include <cstddef>

LitMesh::LitMesh(const LightAtlas::LitMeshData& data) {
    using LitVertex = LightAtlas::LitVertex;
    vertexArray = GlHandle::create(GlKind::VertexArray);
    vertexBuffer = GlHandle::create(GlKind::Buffer);
    indexBuffer = GlHandle::create(GlKind::Buffer);
    orderBuffer = GlHandle::create(GlKind::Buffer);
    glBindVertexArray(vertexArray.get());
    // data() of an empty vector may be null: an empty buffer store, nothing read.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(LitVertex)),
                 data.vertices.empty() ? nullptr : data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.empty() ? nullptr : data.indices.data(), GL_STATIC_DRAW);
    setVertexAttributes(sizeof(LitVertex), {{0, 3, offsetof(LitVertex, position)},
                                            {1, 3, offsetof(LitVertex, normal)},
                                            {2, 2, offsetof(LitVertex, texCoords)},
                                            {3, 2, offsetof(LitVertex, lightCoords)}});
    glBindVertexArray(0);
    // A name becomes a buffer when first bound; the order's buffer is filled by drawTriangles.
    glBindBuffer(GL_COPY_WRITE_BUFFER, orderBuffer.get());
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    // Without vertices the indices would address past the empty vertex buffer.
    if (!data.vertices.empty())
        indices = data.indices;
}

void LitMesh::drawTriangles(const std::vector<std::uint32_t>& triangles) const {
    if (indices.empty())
        return;
    std::vector<std::uint32_t> ordered;
    ordered.reserve(indices.size());
    for (std::uint32_t t : triangles)
        if (3 * static_cast<std::size_t>(t) + 2 < indices.size())
            ordered.insert(ordered.end(), indices.begin() + 3 * t, indices.begin() + 3 * t + 3);
    if (ordered.empty())
        return;
    glBindVertexArray(vertexArray.get());
    // The element buffer binding is the vertex array's: the order's buffer only while it draws. A
    // fresh store each time, so the driver need not wait for draws still reading the last one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, orderBuffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered.size() * sizeof(std::uint32_t)),
                 ordered.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ordered.size()), GL_UNSIGNED_INT, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.get());
    glBindVertexArray(0);
}

void LitMesh::draw() const {
    if (indices.empty())
        return;
    glBindVertexArray(vertexArray.get());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
