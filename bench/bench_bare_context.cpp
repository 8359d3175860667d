// The floor for the game's start-up time: open the same window and OpenGL context the game opens
// (same hints), clear, swap once and exit. bench/run.sh compares the headless game against it.

#include "framework/ContextHints.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>

int main() {
    if (!glfwInit()) {
        std::fprintf(stderr, "bare context: glfwInit failed\n");
        return 1;
    }
    hintGameWindow(60, 4);
    GLFWwindow* window = glfwCreateWindow(1280, 768, "bare", nullptr, nullptr);
    if (!window) {
        std::fprintf(stderr, "bare context: no window\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        glfwTerminate();
        return 1;
    }
    glClearColor(1.0f, 0.8f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwSwapBuffers(window);
    glfwTerminate();
    return 0;
}
