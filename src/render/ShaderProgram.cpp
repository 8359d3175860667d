/*
 * Builds a GLSL program from a vertex file and a fragment file. Each text gets the defines
 * inserted after its #version line; compileStage compiles it and reportBuildErrors prints any log.
 * The program is then linked, and the shader objects are released. Read, compile and link failures
 * are printed but never thrown, so an object always ends up holding a program name. Uniform
 * setters look up their location by name on every call and write to the current program.
 */
#include "render/ShaderProgram.h"

#include "framework/Platform.h"

#include <glm/gtc/type_ptr.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Printed after each compile or link log to set it apart from what follows.
const char* const kLogSeparator = "\n -- --------------------------------------------------- -- ";

// Returns the shader object whether or not compilation succeeded; the caller checks the status
// through reportBuildErrors.
GLuint compileStage(GLenum type, const std::string& code) {
    const GLuint shader = glCreateShader(type);
    const std::string source = platform::glslSource(code);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// GLSL wants #version before anything else, so the defines follow its line.
std::string withDefines(const std::string& code, const std::string& defines) {
    // With no defines, the result is just the code. Code that doesn't start with "#version" gets
    // the defines at the very front.
    if (defines.empty() || code.compare(0, 8, "#version") != 0)
        return defines + code;
    const std::size_t lineEnd = code.find('\n');
    // A file that is only its #version line, with no newline, gets one before the defines.
    if (lineEnd == std::string::npos)
        return code + "\n" + defines;
    // For example, "#version 330 core\nvoid main..." with "#define X\n" gives "#version 330
    // core\n#define X\nvoid main...".
    return code.substr(0, lineEnd + 1) + defines + code.substr(lineEnd + 1);
}

} // namespace

ShaderProgram::ShaderProgram(const char* vertexPath, const char* fragmentPath, const std::string& defines) {
    std::string vertexCode;
    std::string fragmentCode;
    try {
        std::ifstream vertexFile;
        std::ifstream fragmentFile;
        // Makes open and read failures throw, so one catch handles both files.
        vertexFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        fragmentFile.exceptions(std::ifstream::failbit | std::ifstream::badbit);
        vertexFile.open(vertexPath);
        fragmentFile.open(fragmentPath);
        std::stringstream vertexStream;
        std::stringstream fragmentStream;
        vertexStream << vertexFile.rdbuf();
        fragmentStream << fragmentFile.rdbuf();
        vertexFile.close();
        fragmentFile.close();
        // Assigned only once both files are read, so any failure leaves both texts empty.
        vertexCode = withDefines(vertexStream.str(), defines);
        fragmentCode = withDefines(fragmentStream.str(), defines);
    } catch (const std::ios_base::failure& failure) {
        // The error_code overload of exists reports problems through this code instead of throwing
        // inside the handler.
        std::error_code ignored;
        std::cerr << "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ\n"
                  << "Vertex path: " << vertexPath << "\n"
                  << "Fragment path: " << fragmentPath << "\n"
                  << "Exception: " << failure.what() << std::endl;
        std::cerr << "Check if files exist:\n";
        std::cerr << std::boolalpha;
        std::cerr << "  Vertex exists? " << std::filesystem::exists(vertexPath, ignored) << "\n";
        std::cerr << "  Fragment exists? " << std::filesystem::exists(fragmentPath, ignored) << "\n";
    }

    const GLuint vertexShader = compileStage(GL_VERTEX_SHADER, vertexCode);
    reportBuildErrors(vertexShader, "VERTEX");
    const GLuint fragmentShader = compileStage(GL_FRAGMENT_SHADER, fragmentCode);
    reportBuildErrors(fragmentShader, "FRAGMENT");

    // Created even after read or compile failures, so getHandle() always names a program object.
    program = GlHandle::create(GlKind::Program);
    glAttachShader(program.get(), vertexShader);
    glAttachShader(program.get(), fragmentShader);
    glLinkProgram(program.get());
    reportBuildErrors(program.get(), "PROGRAM");

    // Attached shaders are only flagged for deletion; the linked program keeps working.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

void ShaderProgram::activate() const {
    glUseProgram(program.get());
}

void ShaderProgram::setUniformBool(const std::string& name, bool value) const {
    // A name the program lacks gives location -1, which glUniform ignores.
    glUniform1i(glGetUniformLocation(program.get(), name.c_str()), value ? 1 : 0);
}

void ShaderProgram::setUniformInt(const std::string& name, int value) const {
    glUniform1i(glGetUniformLocation(program.get(), name.c_str()), value);
}

void ShaderProgram::setUniformFloat(const std::string& name, float value) const {
    glUniform1f(glGetUniformLocation(program.get(), name.c_str()), value);
}

void ShaderProgram::setUniformVec3(const std::string& name, const glm::vec3& value) const {
    glUniform3fv(glGetUniformLocation(program.get(), name.c_str()), 1, glm::value_ptr(value));
}

void ShaderProgram::setUniformMat4(const std::string& name, const glm::mat4& value) const {
    // GL_FALSE tells GL not to transpose; GLM's column-major storage is already what GL expects.
    glUniformMatrix4fv(glGetUniformLocation(program.get(), name.c_str()), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::reportBuildErrors(GLuint objectId, std::string kind) {
    // The driver NUL-terminates the log, truncating it to the buffer; an empty log stays "".
    char infoLog[1024] = {};
    GLint success = 0;
    // Any kind other than "PROGRAM" is treated as a shader object and checked for compile status;
    // "PROGRAM" is checked for link status.
    if (kind != "PROGRAM") {
        glGetShaderiv(objectId, GL_COMPILE_STATUS, &success);
        if (!success) {
            // Reads at most 1024 bytes of the log, terminator included; longer logs are cut.
            glGetShaderInfoLog(objectId, sizeof infoLog, nullptr, infoLog);
            std::cout << "ERROR::SHADER_COMPILATION_ERROR of type: " << kind << "\n"
                      << infoLog << kLogSeparator << std::endl;
        }
    } else {
        glGetProgramiv(objectId, GL_LINK_STATUS, &success);
        if (!success) {
            glGetProgramInfoLog(objectId, sizeof infoLog, nullptr, infoLog);
            std::cout << "ERROR::PROGRAM_LINKING_ERROR of type: " << kind << "\n"
                      << infoLog << kLogSeparator << std::endl;
        }
    }
}
