#include "framework/Framework.h"

#include "framework/TeapotControlNet.h"

#include <GLFW/glfw3.h>

#include <iostream>

namespace {

// Framework-wide state: created by initFramework, released by destroyFramework.
std::shared_ptr<Shader> defaultShader;
GLuint teapotVao = 0;
GLuint teapotVbo = 0;
GLuint teapotEbo = 0;
GLint teapotIndexCount = 0;

void uploadTeapot() {
    const TeapotControlNet net = buildTeapotControlNet();
    teapotIndexCount = static_cast<GLint>(net.indices.size());

    glGenVertexArrays(1, &teapotVao);
    glBindVertexArray(teapotVao);
    glGenBuffers(1, &teapotVbo);
    glBindBuffer(GL_ARRAY_BUFFER, teapotVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(net.positions.size() * sizeof(glm::vec3)),
                 net.positions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &teapotEbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, teapotEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(net.indices.size() * sizeof(std::uint32_t)),
                 net.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

} // namespace

bool initFramework() {
    if (glfwGetCurrentContext() == nullptr) {
        std::cout << "No context available. Exiting." << std::endl;
        return false;
    }
    if (!GLEW_VERSION_3_0) {
        std::cout << "GLEW not available. Exiting." << std::endl;
        return false;
    }
    GLint currentProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &currentProgram);
    if (currentProgram == 0) {
        defaultShader = std::make_shared<Shader>();
        defaultShader->use();
    }
    uploadTeapot();
    return true;
}

void destroyFramework() {
    glDeleteBuffers(1, &teapotVbo);
    glDeleteBuffers(1, &teapotEbo);
    glDeleteVertexArrays(1, &teapotVao);
    teapotVbo = teapotEbo = teapotVao = 0;
    teapotIndexCount = 0;
    defaultShader.reset();
}

void drawTeapot() {
    glBindVertexArray(teapotVao);
    glDrawElements(GL_TRIANGLES, teapotIndexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

std::shared_ptr<Shader> getDefaultShader() {
    return defaultShader;
}

int getTeapotIndexCount() {
    return teapotIndexCount;
}
