/*
 * Builds a GLSL program from a vertex and a fragment stage, each read from an asset file or, for
 * the built-in shader, taken from text held in memory. Both constructors set their fields and then
 * call build(), which compiles each stage through loadStage, links the program and stores it in
 * the handle. Any failure prints a report and calls exitAfterKeypress(1). Uniform setters look up
 * each name once through a per-shader map and write to whatever program is current, so use() must
 * come before them.
 */
#include "framework/Shader.h"

#include "framework/AssetLocator.h"
#include "framework/FatalExit.h"
#include "framework/Platform.h"

#include <glm/gtc/type_ptr.hpp>

#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// The built-in shader needs no files: clip space straight from the positions, z flipped so a model
// authored with +z towards the viewer faces the default camera-less view.
const char* const kBuiltInVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
void main() {
    gl_Position = vec4(position.x, position.y, -position.z, 1.0);
}
)";

// Red until "fragColor" is set: given once the program is linked (GLSL ES has no uniform initialisers).
const char* const kBuiltInFragmentSource = R"(#version 330 core
uniform vec3 fragColor;
out vec4 color;
void main() {
    color = vec4(fragColor, 1.0);
}
)";

// Reads a shader's or a program's info log. The extra zeroed byte keeps the buffer terminated even
// if the driver writes exactly `length` characters.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0)
        return "";
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

} // namespace

// The paths stay as given here; loadStage resolves them with the asset search when build() runs.
Shader::Shader(std::string vertexShaderPath, std::string fragmentShaderPath)
    : vertexShaderPath(std::move(vertexShaderPath)), fragmentShaderPath(std::move(fragmentShaderPath)),
      builtIn(false) {
    build();
}

// The path fields hold the source texts themselves, and builtIn tells loadStage not to treat them
// as file names.
Shader::Shader()
    : vertexShaderPath(kBuiltInVertexSource), fragmentShaderPath(kBuiltInFragmentSource), builtIn(true) {
    build();
}

// This runs whether or not this program is the current one, so destroying any Shader leaves no
// program bound.
Shader::~Shader() {
    // Program 0 becomes current whichever program was: a Shader's end always leaves none in use.
    glUseProgram(0);
}

void Shader::build() {
    const GLuint vertexStage = loadStage(GL_VERTEX_SHADER, vertexShaderPath);
    const GLuint fragmentStage = loadStage(GL_FRAGMENT_SHADER, fragmentShaderPath);

    GlHandle program = GlHandle::create(GlKind::Program);
    glAttachShader(program.get(), vertexStage);
    glAttachShader(program.get(), fragmentStage);
    glLinkProgram(program.get());

    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::cout << "Failed to link shader program:" << std::endl;
        std::cout << infoLog(program.get(), true) << std::endl;
        // The program is released before the stages are deleted, so nothing is left behind when
        // the process ends.
        program.reset();
        glDeleteShader(vertexStage);
        glDeleteShader(fragmentStage);
        exitAfterKeypress(1);
    }
    // Once linked, the program no longer needs its stage objects, so they are detached and
    // deleted.
    glDetachShader(program.get(), vertexStage);
    glDetachShader(program.get(), fragmentStage);
    glDeleteShader(vertexStage);
    glDeleteShader(fragmentStage);
    handle = std::move(program);
    // glUniform3f writes to the current program, so the built-in program is bound briefly to set
    // red (1, 0, 0). The program that was bound before is then restored, so the caller's binding
    // does not change.
    if (builtIn) {
        GLint previous = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(handle.get());
        glUniform3f(glGetUniformLocation(handle.get(), "fragColor"), 1.0f, 0.0f, 0.0f);
        glUseProgram(static_cast<GLuint>(previous));
    }
}

GLuint Shader::loadStage(GLenum type, const std::string& pathOrSource) const {
    std::string source;
    // For the built-in shader, the argument is the GLSL text itself.
    if (builtIn) {
        source = pathOrSource;
    } else {
        // An empty result from the asset search means the file was found nowhere.
        const std::string fullPath = findAssetFile(pathOrSource);
        if (fullPath.empty()) {
            std::cout << "Could not find shader file: " << pathOrSource << std::endl;
            exitAfterKeypress(1);
        }
        std::ifstream file(fullPath);
        if (!file.is_open()) {
            std::cout << "Unable to load file[" << fullPath << "]!" << std::endl;
            exitAfterKeypress(1);
        }
        std::stringstream text;
        // Reading through rdbuf copies the whole file, line endings included, into one string.
        text << file.rdbuf();
        source = text.str();
    }

    // glCreateShader returns 0 when it cannot create a stage object.
    const GLuint stage = glCreateShader(type);
    if (stage == 0) {
        std::cout << "Failed to create " << type << std::endl;
        exitAfterKeypress(1);
    }
    // Every source, the built-in one included, passes through platform::glslSource before
    // compilation.
    source = platform::glslSource(source);
    const char* sourceText = source.c_str();
    glShaderSource(stage, 1, &sourceText, nullptr);
    glCompileShader(stage);

    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    // A stage is returned only if it compiled and is still a valid shader object; only file-based
    // stages are reported as read.
    if (compiled == GL_TRUE && glIsShader(stage)) {
        if (!builtIn)
            std::cout << "Read shader: " << pathOrSource << std::endl;
        return stage;
    }
    std::cout << "Failed to compile shader: " << pathOrSource << std::endl;
    std::cout << infoLog(stage, false) << std::endl;
    glDeleteShader(stage);
    exitAfterKeypress(1);
}

void Shader::use() const {
    glUseProgram(handle.get());
}

void Shader::unuse() {
    glUseProgram(0);
}

// Names are cached on first query, including -1. For example, a uniform the linker removed returns
// -1 on every later call without querying OpenGL again.
GLint Shader::getUniformLocation(const std::string& name) {
    const auto cached = uniformLocations.find(name);
    if (cached != uniformLocations.end())
        return cached->second;
    const GLint location = glGetUniformLocation(handle.get(), name.c_str());
    uniformLocations.emplace(name, location);
    return location;
}

// Each setter does nothing when the location is -1, so a removed or misspelt name is silently
// ignored. Matrices are passed untransposed because glm stores them column by column, as OpenGL
// expects.
void Shader::setUniform(const std::string& name, const glm::mat3& value) {
    const GLint location = getUniformLocation(name);
    if (location != -1)
        glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::setUniform(const std::string& name, const glm::mat4& value) {
    const GLint location = getUniformLocation(name);
    if (location != -1)
        glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void Shader::setUniform(const std::string& name, const glm::vec2& value) {
    const GLint location = getUniformLocation(name);
    if (location != -1)
        glUniform2fv(location, 1, glm::value_ptr(value));
}

void Shader::setUniform(const std::string& name, const glm::vec3& value) {
    const GLint location = getUniformLocation(name);
    if (location != -1)
        glUniform3fv(location, 1, glm::value_ptr(value));
}

void Shader::setUniform(const std::string& name, const glm::vec4& value) {
    const GLint location = getUniformLocation(name);
    if (location != -1)
        glUniform4fv(location, 1, glm::value_ptr(value));
}

void Shader::setUniform(const std::string& name, int value) {
    const GLint location = getUniformLocation(name);
    if (location != -1)
        glUniform1i(location, value);
}

void Shader::setUniform(const std::string& name, unsigned int value) {
    const GLint location = getUniformLocation(name);
    if (location != -1)
        glUniform1ui(location, value);
}

void Shader::setUniform(const std::string& name, float value) {
    const GLint location = getUniformLocation(name);
    if (location != -1)
        glUniform1f(location, value);
}

// The name is built from its parts: ("lights", 2, "colour") becomes "lights[2].colour". Each index
// therefore gets its own cache entry.
void Shader::setUniformArr(const std::string& arrayName, unsigned int index, const std::string& memberName,
                           const glm::vec3& value) {
    setUniform(arrayName + "[" + std::to_string(index) + "]." + memberName, value);
}

void Shader::setUniformArr(const std::string& arrayName, unsigned int index, const std::string& memberName,
                           float value) {
    setUniform(arrayName + "[" + std::to_string(index) + "]." + memberName, value);
}
