#pragma once

#include "framework/GlHandle.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <string>

// The game's own GLSL program: one vertex and one fragment file, compiled and linked at construction.
//
// Guarantees: construction never throws and never stops the game. A file that can't be read prints one
// block on standard error; compile and link failures print their logs on standard output. Either way
// getHandle() names a program object afterwards (possibly unlinked, which then draws nothing useful).
// Uniform locations are looked up by name on every call, nothing is cached; a name the program lacks
// (location -1) is ignored by OpenGL. Setters write to whichever program is current: call activate()
// first.
//
// Ownership: owns its program object, created in the constructor and deleted in the destructor; when
// it is the current program, program 0 is made current first, so the name is gone at once instead of
// living on while in use. Not copyable; moving hands the program over and leaves the source empty
// (handle 0, deletes nothing, only fit to be destroyed or assigned to). Needs a current OpenGL
// context from construction to destruction.
class ShaderProgram {
  public:
    // Paths are relative to the working directory. `defines` ("#define NAME\n" lines) go into both
    // stages right after their #version line, for variants of one source.
    ShaderProgram(const char* vertexPath, const char* fragmentPath, const std::string& defines = "");

    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept = default;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept = default;

    void activate() const;

    void setUniformBool(const std::string& name, bool value) const;
    // Also used for sampler uniforms (texture unit numbers).
    void setUniformInt(const std::string& name, int value) const;
    void setUniformFloat(const std::string& name, float value) const;
    void setUniformVec3(const std::string& name, const glm::vec3& value) const;
    // Column-major, as GLM stores it; not transposed.
    void setUniformMat4(const std::string& name, const glm::mat4& value) const;

    GLuint getHandle() const { return program.get(); }

  private:
    static void reportBuildErrors(GLuint objectId, std::string kind);

    GlHandle program;
};
