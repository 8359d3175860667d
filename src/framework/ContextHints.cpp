/*
 * Sets the GLFW window hints for the shared kind of context, plus window-only hints for the game.
 */
#include "framework/ContextHints.h"

#include <GLFW/glfw3.h>

void hintOpenGlContext() {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
}

void hintGameWindow(int refreshRate, int samples) {
    // The game window's hints build on the shared context hints, so its context matches the
    // others.
    hintOpenGlContext();
    glfwWindowHint(GLFW_REFRESH_RATE, refreshRate);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, samples);
}
