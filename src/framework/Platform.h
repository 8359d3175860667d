#pragma once

#include <future>
#include <string>

// What the game does differently in a browser (WebGL 2, one thread) than on the desktop (OpenGL 4.3
// core, threads), behind one header. The desktop's answers are in framework/Platform.cpp, the
// browser's in web/Platform.cpp; the build compiles exactly one of them.
namespace platform {

// A GLSL source as this platform's compiler takes it. The game's shaders are written for desktop GLSL
// and keep to what GLSL ES 3.00 also has, so only their first line (#version) may change: the
// browser's adds default precisions.
std::string glslSource(const std::string& source);

// The #version line Dear ImGui's OpenGL 3 renderer is given for its own programs.
const char* imguiGlslVersion();

// Whether a texture's levels can be read back from the driver (glGetCompressedTexImage,
// glGetTexImage): WebGL has neither, so decoded textures are decoded from the file instead.
bool readsBackTextures();

// How the start-up bakes run: on threads of their own beside the loading, or, where there are none,
// when their result is first asked for.
std::launch bakeLaunch();

} // namespace platform
