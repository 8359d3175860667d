/*
 * Each guard reads the GL state it will change in its constructor and writes the saved state back
 * in its destructor. Guards nested in one scope are destroyed in reverse order, so the state ends
 * as it was before the outermost guard.
 */
#include "render/ScopedGlState.h"

ScopedCapability::ScopedCapability(GLenum capability, bool enabled)
    : capability(capability), wasEnabled(glIsEnabled(capability) == GL_TRUE) {
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

ScopedCapability::~ScopedCapability() {
    if (wasEnabled)
        glEnable(capability);
    else
        glDisable(capability);
}

ScopedBlendFunc::ScopedBlendFunc(GLenum sourceFactor, GLenum destinationFactor) {
    // The old state is read as four separate factors because it may differ between colour and
    // alpha. glBlendFunc sets both alike, so the destructor restores the four with
    // glBlendFuncSeparate.
    glGetIntegerv(GL_BLEND_SRC_RGB, &source[0]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &source[1]);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination[0]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &destination[1]);
    glBlendFunc(sourceFactor, destinationFactor);
}

ScopedBlendFunc::~ScopedBlendFunc() {
    glBlendFuncSeparate(static_cast<GLenum>(source[0]), static_cast<GLenum>(destination[0]),
                        static_cast<GLenum>(source[1]), static_cast<GLenum>(destination[1]));
}

ScopedVertexArray::ScopedVertexArray(GLuint vertexArray) {
    // GL reports the bound name as a GLint; the destructor casts it back to GLuint.
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous);
    glBindVertexArray(vertexArray);
}

ScopedVertexArray::~ScopedVertexArray() {
    glBindVertexArray(static_cast<GLuint>(previous));
}
