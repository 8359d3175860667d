#pragma once

#include "framework/GlHandle.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <map>
#include <string>

// A linked GLSL program (vertex + fragment stage) with typed uniform setters.
//
// Guarantees: a constructed Shader always holds a linked program. Every build failure (file not
// found, not openable, stage not creatable, compile or link error) prints its report and ends the
// process with exit code 1 after the one-character wait, so callers never see a half-built shader.
// Uniform locations are looked up once per name and cached, including -1 for names the linker
// removed; setters on such names do nothing.
//
// Ownership: the Shader owns its program name and deletes it on destruction (after making program 0
// current). It is held through std::shared_ptr; it is neither copyable nor movable, so exactly one
// object deletes the name. Needs a current OpenGL 3.3+ context for its whole life.
class Shader {
  public:
    // Builds from two project-relative asset paths, e.g. "assets/shaders/player.vert".
    Shader(std::string vertexShaderPath, std::string fragmentShaderPath);
    // The framework's built-in shader: positions only, opaque red unless "fragColor" is set.
    Shader();
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void use() const;
    static void unuse();

    GLuint getHandle() const { return handle.get(); }
    GLint getUniformLocation(const std::string& name);

    // Setters write to the current program; call use() first.
    void setUniform(const std::string& name, const glm::mat3& value);
    void setUniform(const std::string& name, const glm::mat4& value);
    void setUniform(const std::string& name, const glm::vec2& value);
    void setUniform(const std::string& name, const glm::vec3& value);
    void setUniform(const std::string& name, const glm::vec4& value);
    void setUniform(const std::string& name, int value);
    void setUniform(const std::string& name, unsigned int value);
    void setUniform(const std::string& name, float value);

    // Members of arrays of structures: arrayName[index].memberName.
    void setUniformArr(const std::string& arrayName, unsigned int index, const std::string& memberName,
                       const glm::vec3& value);
    void setUniformArr(const std::string& arrayName, unsigned int index, const std::string& memberName,
                       float value);

  private:
    void build();
    GLuint loadStage(GLenum type, const std::string& pathOrSource) const;

    GlHandle handle;
    // Relative asset paths, or for the built-in shader the source texts themselves.
    std::string vertexShaderPath;
    std::string fragmentShaderPath;
    bool builtIn = false;
    std::map<std::string, GLint> uniformLocations;
};
