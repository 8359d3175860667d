#pragma once

#include "framework/Shader.h"

#include <GL/glew.h>

#include <memory>

// What the framework keeps beside the window's OpenGL context: the built-in shader, made current
// when no program is current yet, and the teapot's control net on the GPU.
//
// Ownership: the object owns the teapot's vertex array and buffers and deletes them once, in its
// destructor, with its share of the built-in shader; the context must still be current then. Neither
// copyable nor movable: exactly one object deletes the names. One per run.
class Framework {
  public:
    // Null (after printing why) when there is no current context or GLEW is not initialised.
    static std::unique_ptr<Framework> start();
    ~Framework();

    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;

    // Draws the teapot's control net with whatever program is current.
    void drawTeapot() const;

    // The built-in shader, or empty when a program was already current at start().
    const std::shared_ptr<Shader>& defaultShader() const { return builtInShader; }
    // Number of teapot indices uploaded.
    int teapotIndexCount() const { return indexCount; }

  private:
    Framework() = default;
    void uploadTeapot();

    std::shared_ptr<Shader> builtInShader;
    GLuint teapotVao = 0;
    GLuint teapotVbo = 0;
    GLuint teapotEbo = 0;
    GLint indexCount = 0;
};
