#pragma once

#include <GL/glew.h>

// The kinds of GL object the game makes, each with one creator and one deleter.
enum class GlKind { Buffer, VertexArray, Texture, Program };

// Owns one GL object name of a kind and deletes it once, when the handle ends or is assigned to.
//
// Guarantees: create() makes a new name (glGenBuffers, glGenVertexArrays, glGenTextures or
// glCreateProgram); the destructor and reset() delete it with the matching glDelete* call. A program
// that is current is first replaced by program 0, so its name is gone at once instead of living on
// while in use. A default-constructed or moved-from handle holds name 0 and calls no GL function
// when it ends, so it needs no context.
//
// Ownership: not copyable; moving hands the name over and leaves the source empty; a self-move
// keeps the name. A handle that holds a name needs the context it was made in until it ends.
class GlHandle {
  public:
    GlHandle() = default;
    static GlHandle create(GlKind kind);
    ~GlHandle();

    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    GlHandle(GlHandle&& other) noexcept;
    GlHandle& operator=(GlHandle&& other) noexcept;

    // Deletes the name now (when there is one) and leaves the handle empty.
    void reset() noexcept;

    GLuint get() const { return name_; }
    GlKind kind() const { return kind_; }
    explicit operator bool() const { return name_ != 0; }

  private:
    GlHandle(GlKind kind, GLuint name) : kind_(kind), name_(name) {}

    GlKind kind_ = GlKind::Buffer;
    GLuint name_ = 0;
};
