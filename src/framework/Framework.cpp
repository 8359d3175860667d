/*
 * Creates the framework only when a context is current and GLEW reports OpenGL 3.0. It then
 * installs the built-in shader if no program is in use, and uploads the teapot's control net.
 * drawTeapot() relies on the vertex array and index count set during that upload.
 */
#include "framework/Framework.h"

#include "framework/TeapotControlNet.h"
#include "framework/VertexAttributes.h"

#include <GLFW/glfw3.h>

#include <iostream>

std::unique_ptr<Framework> Framework::start() {
    if (glfwGetCurrentContext() == nullptr) {
        std::cout << "No context available. Exiting." << std::endl;
        return nullptr;
    }
    if (!GLEW_VERSION_3_0) {
        std::cout << "GLEW not available. Exiting." << std::endl;
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it and new is called here.
    std::unique_ptr<Framework> framework(new Framework());
    GLint currentProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &currentProgram);
    // The framework makes its own shader current only when no program is; a caller's program stays
    // in place and defaultShader() stays empty.
    if (currentProgram == 0) {
        framework->builtInShader = std::make_shared<Shader>();
        framework->builtInShader->use();
    }
    framework->uploadTeapot();
    return framework;
}

void Framework::uploadTeapot() {
    const TeapotControlNet net = buildTeapotControlNet();
    indexCount = static_cast<GLint>(net.indices.size());

    teapotVao = GlHandle::create(GlKind::VertexArray);
    glBindVertexArray(teapotVao.get());
    teapotVbo = GlHandle::create(GlKind::Buffer);
    glBindBuffer(GL_ARRAY_BUFFER, teapotVbo.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(net.positions.size() * sizeof(glm::vec3)),
                 net.positions.data(), GL_STATIC_DRAW);
    // Runs while teapotVbo is bound to GL_ARRAY_BUFFER, so attribute location 0 takes three floats
    // per vertex from it.
    setVertexAttributes(0, {{0, 3}});
    teapotEbo = GlHandle::create(GlKind::Buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, teapotEbo.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(net.indices.size() * sizeof(std::uint32_t)),
                 net.indices.data(), GL_STATIC_DRAW);
    // The vertex array is unbound before the element buffer, because the element binding is
    // vertex-array state; reversing the order would clear the teapot's index binding.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Framework::drawTeapot() const {
    glBindVertexArray(teapotVao.get());
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}
