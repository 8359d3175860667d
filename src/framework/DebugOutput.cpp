/*
 * Turns OpenGL debug messages and GLFW errors into console lines. The three lookup functions map
 * each enumerant to a word, formatDebugOutput joins those words with the message and id, and
 * debugMessageCallback prints that line unless the id is one of the two dropped ones.
 * glfwErrorCallback prints its own line directly. No state is kept between calls.
 */
#include "framework/DebugOutput.h"

#include <iostream>
#include <sstream>

namespace {

// Each word lists the core debug-output enumerant and the older vendor category of the same meaning.
const char* sourceWord(GLenum source) {
    // Any value not listed, including later enumerants, falls to default and reads "Unknown".
    switch (source) {
    case 0x8246:
    case 0x9149:
        return "API";
    case 0x8247:
    case 0x914A:
        return "Window System";
    case 0x8248:
    case 0x914E:
        return "Shader Compiler";
    case 0x8249:
        return "Third Party";
    case 0x824A:
    case 0x914F:
        return "Application";
    case 0x824B:
    case 0x9150:
        return "Other";
    default:
        return "Unknown";
    }
}

const char* typeWord(GLenum type) {
    switch (type) {
    case 0x824C:
        return "Error";
    case 0x824D:
    case 0x914B:
        return "Deprecated Behavior";
    case 0x824E:
    case 0x914C:
        return "Undefined Behavior";
    case 0x824F:
        return "Portability";
    case 0x8250:
    case 0x914D:
        return "Performance";
    case 0x8251:
    case 0x9150:
        return "Other";
    default:
        return "Unknown";
    }
}

const char* severityWord(GLenum severity) {
    switch (severity) {
    case 0x9146:
        return "High";
    case 0x9147:
        return "Medium";
    case 0x9148:
        return "Low";
    default:
        return "Unknown";
    }
}

// Compared with the incoming id before any formatting, so these messages never reach the console.
constexpr GLuint kDroppedBufferInfoId = 131185;
constexpr GLuint kDroppedRecompileId = 131218;

} // namespace

std::string formatDebugOutput(GLenum source, GLenum type, GLuint id, GLenum severity, const char* message) {
    std::stringstream line;
    // A null message is streamed as an empty string, because streaming a null char pointer is
    // undefined.
    line << "OpenGL Error: " << (message ? message : "") << " [Source = " << sourceWord(source)
         << ", Type = " << typeWord(type) << ", Severity = " << severityWord(severity) << ", ID = " << id
         << "]";
    return line.str();
}

void GLAPIENTRY debugMessageCallback(GLenum source, GLenum type, GLuint id, GLenum severity,
                                     GLsizei /*length*/, const GLchar* message, const void* /*userParam*/) {
    if (id == kDroppedBufferInfoId || id == kDroppedRecompileId)
        return;
    // std::endl flushes, so the line is visible even if the process ends right after the failing
    // call.
    std::cout << formatDebugOutput(source, type, id, severity, message) << std::endl;
}

void glfwErrorCallback(int error, const char* description) {
    // A null description prints as empty, for the same reason as a null debug message.
    std::cout << "GLFW error " << error << ": " << (description ? description : "") << std::endl;
}
