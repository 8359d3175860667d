#pragma once

#include "framework/GlHandle.h"
#include "framework/Shader.h"

#include <GL/glew.h>

#include <memory>

// What the framework keeps beside the window's OpenGL context: the built-in shader, made current
// when no program is current yet, and the teapot's control net on the GPU.
//
// Ownership: the object owns the teapot's vertex array and buffers (handles that delete them once, when
// it ends) and its share of the built-in shader; the context must still be current then. Neither
// copyable nor movable. One per run.
class Framework {
  public:
    // Null (after printing why) when there is no current context or GLEW is not initialised.
    static std::unique_ptr<Framework> start();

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
    // Declared so that the vertex array goes before the buffers it reads.
    GlHandle teapotVbo;
    GlHandle teapotEbo;
    GlHandle teapotVao;
    GLint indexCount = 0;
};
