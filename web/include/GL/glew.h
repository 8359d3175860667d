#pragma once

// The browser's stand-in for GLEW: WebGL 2 is OpenGL ES 3.0, whose functions emscripten links
// directly, so there is nothing to load. The game's GL code includes <GL/glew.h> on every platform;
// in the browser build this folder comes first on the include path. The few desktop-only names the
// game's code mentions are declared here so that it compiles unchanged; the browser never reaches
// them (platform::readsBackTextures() is false, debug output is absent, wireframe does nothing).

#include <GLES3/gl3.h>
// The extensions' names (the S3TC formats) need the core types above.
#include <GLES2/gl2ext.h>

// Keeps emscripten's desktop <GL/gl.h> out, as GLEW does on the desktop.
#define __gl_h_

#define GLEW_OK 0
#define GLEW_VERSION_3_0 1
#define GLAPIENTRY

inline bool glewExperimental = false;
inline GLenum glewInit() {
    return GLEW_OK;
}
inline const GLubyte* glewGetErrorString(GLenum) {
    return reinterpret_cast<const GLubyte*>("no error");
}

// Desktop OpenGL only.
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GL_TEXTURE_WIDTH 0x1000
#define GL_TEXTURE_HEIGHT 0x1001
#define GL_TEXTURE_COMPRESSED_IMAGE_SIZE 0x86A0
#define GL_DEBUG_OUTPUT_SYNCHRONOUS 0x8242
#define GL_DEBUG_SOURCE_API 0x8246
#define GL_DEBUG_SOURCE_WINDOW_SYSTEM 0x8247
#define GL_DEBUG_SOURCE_SHADER_COMPILER 0x8248
#define GL_DEBUG_SOURCE_THIRD_PARTY 0x8249
#define GL_DEBUG_SOURCE_APPLICATION 0x824A
#define GL_DEBUG_SOURCE_OTHER 0x824B
#define GL_DEBUG_TYPE_ERROR 0x824C
#define GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR 0x824D
#define GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR 0x824E
#define GL_DEBUG_TYPE_PORTABILITY 0x824F
#define GL_DEBUG_TYPE_PERFORMANCE 0x8250
#define GL_DEBUG_TYPE_OTHER 0x8251
#define GL_DEBUG_TYPE_MARKER 0x8268
#define GL_DEBUG_TYPE_PUSH_GROUP 0x8269
#define GL_DEBUG_TYPE_POP_GROUP 0x826A
#define GL_DEBUG_SEVERITY_HIGH 0x9146
#define GL_DEBUG_SEVERITY_MEDIUM 0x9147
#define GL_DEBUG_SEVERITY_LOW 0x9148
#define GL_DEBUG_SEVERITY_NOTIFICATION 0x826B

typedef void (*GLDEBUGPROC)(GLenum, GLenum, GLuint, GLenum, GLsizei, const GLchar*, const void*);
// No debug output in WebGL: the call the game guards with `if (glDebugMessageCallback)` never runs.
constexpr void (*glDebugMessageCallback)(GLDEBUGPROC, const void*) = nullptr;

inline void glPolygonMode(GLenum, GLenum) {}
inline void glGetTexImage(GLenum, GLint, GLenum, GLenum, void*) {}
inline void glGetCompressedTexImage(GLenum, GLint, void*) {}
inline void glGetTexLevelParameteriv(GLenum, GLint, GLenum, GLint* value) {
    *value = 0;
}
