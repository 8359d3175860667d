#pragma once

#include <GL/glew.h>

// Pieces of GL state a pass sets for itself and puts back as it found them when the scope ends, so
// that one pass's needs never leak into the next (the renderer settings decide the rest of the frame).
// Needs a current OpenGL context; objects live on the stack of one draw call.

// One capability (GL_BLEND, GL_DEPTH_TEST, ...) switched on or off for the scope.
class ScopedCapability {
  public:
    ScopedCapability(GLenum capability, bool enabled);
    ~ScopedCapability();
    ScopedCapability(const ScopedCapability&) = delete;
    ScopedCapability& operator=(const ScopedCapability&) = delete;

  private:
    GLenum capability;
    bool wasEnabled;
};

// The blend function (the same for colour and alpha) for the scope.
class ScopedBlendFunc {
  public:
    ScopedBlendFunc(GLenum source, GLenum destination);
    ~ScopedBlendFunc();
    ScopedBlendFunc(const ScopedBlendFunc&) = delete;
    ScopedBlendFunc& operator=(const ScopedBlendFunc&) = delete;

  private:
    GLint source[2] = {GL_ONE, GL_ONE};        // RGB, alpha
    GLint destination[2] = {GL_ZERO, GL_ZERO}; // RGB, alpha
};

// The bound vertex array for the scope.
class ScopedVertexArray {
  public:
    explicit ScopedVertexArray(GLuint vertexArray);
    ~ScopedVertexArray();
    ScopedVertexArray(const ScopedVertexArray&) = delete;
    ScopedVertexArray& operator=(const ScopedVertexArray&) = delete;

  private:
    GLint previous = 0;
};
