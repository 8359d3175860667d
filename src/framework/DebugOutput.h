#pragma once

#include <GL/glew.h>

#include <string>

// One console line per OpenGL debug message and per GLFW error. Both callbacks only print: they run
// synchronously inside the failing call (debug output is synchronous) or inside GLFW.

// "OpenGL Error: <message> [Source = …, Type = …, Severity = …, ID = <id>]" (no line end). Every
// message reads "OpenGL Error: " whatever its severity; unknown enumerants read "Unknown".
std::string formatDebugOutput(GLenum source, GLenum type, GLuint id, GLenum severity, const char* message);

// Prints the formatted line to standard output. Ids 131185 and 131218 (driver chatter about buffer
// placement and shader recompiles) are dropped.
void GLAPIENTRY debugMessageCallback(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                     const GLchar* message, const void* userParam);

// Prints "GLFW error <code>: <description>".
void glfwErrorCallback(int error, const char* description);
