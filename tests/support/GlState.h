#pragma once

// Reads of texture-unit state for tests, leaving the active unit as it was.

#include <GL/glew.h>

// The 2D texture bound on `unit` (GL_TEXTURE0 + n).
inline GLint boundTexture(GLenum unit) {
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(unit);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glActiveTexture(static_cast<GLenum>(active));
    return bound;
}

inline GLint activeUnit() {
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    return active;
}
