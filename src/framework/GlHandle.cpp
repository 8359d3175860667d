/*
 * Creates and deletes GL object names by kind: create() calls the generator that matches the kind,
 * and reset() calls the matching delete. The destructor and move assignment both go through
 * reset(), so each name is deleted at most once.
 */
#include "framework/GlHandle.h"

#include <utility>

GlHandle GlHandle::create(GlKind kind) {
    GLuint name = 0;
    switch (kind) {
    case GlKind::Buffer:
        glGenBuffers(1, &name);
        break;
    case GlKind::VertexArray:
        glGenVertexArrays(1, &name);
        break;
    case GlKind::Texture:
        glGenTextures(1, &name);
        break;
    case GlKind::Program:
        name = glCreateProgram();
        break;
    }
    return GlHandle(kind, name);
}

GlHandle::~GlHandle() {
    reset();
}

// The source is left holding 0, so its destructor's reset() returns before any GL call.
GlHandle::GlHandle(GlHandle&& other) noexcept : kind_(other.kind_), name_(std::exchange(other.name_, 0)) {}

GlHandle& GlHandle::operator=(GlHandle&& other) noexcept {
    // Without this check a self-move would reset() and delete the very name the handle then keeps.
    if (this != &other) {
        reset();
        kind_ = other.kind_;
        name_ = std::exchange(other.name_, 0);
    }
    return *this;
}

void GlHandle::reset() noexcept {
    if (name_ == 0)
        return;
    switch (kind_) {
    case GlKind::Buffer:
        glDeleteBuffers(1, &name_);
        break;
    case GlKind::VertexArray:
        glDeleteVertexArrays(1, &name_);
        break;
    case GlKind::Texture:
        glDeleteTextures(1, &name_);
        break;
    case GlKind::Program: {
        // A deleted program that is still current stays alive until another one replaces it.
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        if (static_cast<GLuint>(current) == name_)
            glUseProgram(0);
        glDeleteProgram(name_);
        break;
    }
    }
    // Zeroing after the delete makes a later reset() or destructor call a no-op.
    name_ = 0;
}
