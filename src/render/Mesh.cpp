/*
 * Keeps a mesh's vertices and indices and uploads them into a vertex array at construction. To
 * draw, it binds the mesh's textures to consecutive units, names each unit in a sampler uniform
 * numbered per type, then draws the triangles.
 */
#include "render/Mesh.h"

#include "framework/VertexAttributes.h"

#include <cstddef>
#include <string>
#include <utility>

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices,
           std::vector<MeshTexture> textures)
    : vertices(std::move(vertices)), indices(std::move(indices)), textures(std::move(textures)) {
    // The members are moved in first, so the upload reads the mesh's own vectors and not the
    // emptied parameters.
    uploadToGpu();
}

void Mesh::uploadToGpu() {
    vertexArray = GlHandle::create(GlKind::VertexArray);
    vertexBuffer = GlHandle::create(GlKind::Buffer);
    indexBuffer = GlHandle::create(GlKind::Buffer);

    glBindVertexArray(vertexArray.get());
    // data() of an empty vector may be null: an empty buffer store, nothing read.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.empty() ? nullptr : vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is recorded in the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.empty() ? nullptr : indices.data(), GL_STATIC_DRAW);

    setVertexAttributes(sizeof(Vertex), {{0, 3, offsetof(Vertex, position)},
                                         {1, 3, offsetof(Vertex, normal)},
                                         {2, 2, offsetof(Vertex, texCoords)},
                                         {3, 3, offsetof(Vertex, tangent)},
                                         {4, 3, offsetof(Vertex, bitangent)},
                                         {5, 4, offsetof(Vertex, boneIds), GL_INT},
                                         {6, 4, offsetof(Vertex, boneWeights)}});
    // Unbinding the array means later element-buffer binds elsewhere cannot change the index
    // buffer it recorded.
    glBindVertexArray(0);
}

void Mesh::draw(const ShaderProgram& shader) const {
    unsigned int diffuseNumber = 1;
    unsigned int specularNumber = 1;
    unsigned int normalNumber = 1;
    unsigned int heightNumber = 1;
    // Textures diffuse, specular, diffuse go to units 0, 1 and 2 as texture_diffuse1,
    // texture_specular1 and texture_diffuse2. A type outside the four gets no number, so its
    // sampler is named by the type alone.
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const MeshTexture& texture = textures[i];
        // The unit is made active before the bind below, so the bind lands on unit i.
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
        // The location is looked up by name on every draw. A name the program lacks gives -1,
        // which glUniform1i ignores.
        glUniform1i(glGetUniformLocation(shader.getHandle(), name.c_str()), static_cast<GLint>(i));
        glBindTexture(GL_TEXTURE_2D, texture.id);
    }

    // Without vertices the index buffer would address past the empty vertex buffer.
    if (!vertices.empty() && !indices.empty()) {
        glBindVertexArray(vertexArray.get());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }
    // Returns to unit 0 so that a later bind made without choosing a unit does not replace the
    // mesh's last texture.
    glActiveTexture(GL_TEXTURE0);
}
