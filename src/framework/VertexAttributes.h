#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <initializer_list>

// One vertex attribute read from the buffer bound to GL_ARRAY_BUFFER.
struct VertexAttribute {
    GLuint location;
    // 1 to 4.
    GLint components;
    // Bytes from the start of an element to this attribute.
    std::size_t offset = 0;
    // GL_FLOAT reaches the shader as floats (unnormalised); an integer type (GL_INT) as integers.
    GLenum type = GL_FLOAT;
    // 0: one element per vertex; 1: one per instance.
    GLuint divisor = 0;
};

// Enables and describes `attributes` in the bound vertex array, all read from the buffer bound to
// GL_ARRAY_BUFFER now, `stride` bytes apart (0: tightly packed). Needs a current OpenGL context and a
// bound vertex array; binds nothing itself.
void setVertexAttributes(GLsizei stride, std::initializer_list<VertexAttribute> attributes);
