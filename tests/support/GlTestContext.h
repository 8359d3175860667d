#pragma once

// A real OpenGL 4.3 core context for tests: a hidden GLFW window with GLEW loaded, like the game's.
// Needs a display (Xvfb on a machine without one). Use as a gtest fixture base or a plain local.

#include "framework/ContextHints.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

class GlTestContext {
  public:
    GlTestContext(int width = 64, int height = 64) {
        if (!glfwInit())
            return;
        hintOpenGlContext();
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        window = glfwCreateWindow(width, height, "vexa test", nullptr, nullptr);
        if (!window)
            return;
        glfwMakeContextCurrent(window);
        glewExperimental = GL_TRUE;
        ready = glewInit() == GLEW_OK;
        // GLEW's probe of the core profile leaves a harmless GL_INVALID_ENUM behind.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    ~GlTestContext() {
        if (window)
            glfwDestroyWindow(window);
        glfwTerminate();
    }
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool isReady() const { return ready; }
    GLFWwindow* getWindow() const { return window; }

  private:
    GLFWwindow* window = nullptr;
    bool ready = false;
};

// Fixture: every test gets a fresh context and fails loudly when none can be made.
class GlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(context.isReady()) << "no OpenGL 4.3 core context (is a display set?)";
    }
    GlTestContext context;
};
