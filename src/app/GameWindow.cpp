#include "app/GameWindow.h"

#include "framework/ContextHints.h"
#include "framework/DebugOutput.h"

#include <iostream>

std::unique_ptr<GameWindow> GameWindow::open(const StartupSettings& settings, std::string& failure) {
    std::unique_ptr<GameWindow> gameWindow(new GameWindow());
    failure = gameWindow->openContext(settings);
    if (!failure.empty())
        return nullptr;
    setFixedState(settings);
    return gameWindow;
}

GameWindow::~GameWindow() {
    framework.reset();
    glfwTerminate();
}

// Opens the window with `samples` framebuffer samples, makes its context current and loads GLEW.
// Returns the failure's message, or "".
std::string GameWindow::openWindow(const StartupSettings& settings, int samples) {
    hintGameWindow(settings.refreshRate, samples);
    window = glfwCreateWindow(settings.windowWidth, settings.windowHeight, settings.title.c_str(), nullptr,
                              nullptr);
    if (!window)
        return "Failed to create window";
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1); // one vertical blank per swap
    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK)
        return std::string("Failed to init GLEW: ") +
               reinterpret_cast<const char*>(glewGetErrorString(glewStatus));
    return "";
}

// GLFW, the window and its context, the renderer's path, debug output and the framework. Returns the
// failure's message, or "".
std::string GameWindow::openContext(const StartupSettings& settings) {
    glfwSetErrorCallback(glfwErrorCallback);
    if (!glfwInit())
        return "Failed to init GLFW";
    std::cout << "GLFW was initialized." << std::endl;

    // Only a context can name the renderer, so the window opens single-sampled, as a software
    // rasterizer keeps it (with samples, it writes and resolves every sample even with
    // GL_MULTISAMPLE off), and opens again with the samples a GPU draws with. It opens shown: a
    // window shown only after its context was made now and then had its captured cursor report a
    // jump of hundreds of pixels once the focus came, turning the view as the game started.
    std::string failure = openWindow(settings, 0);
    if (!failure.empty())
        return failure;
    std::cout << "GLEW was initialized." << std::endl;

    const GLubyte* rendererName = glGetString(GL_RENDERER);
    const std::string glRenderer = rendererName ? reinterpret_cast<const char*>(rendererName) : "";
    path = chooseRenderPath(glRenderer, settings.softwarePath);
    if (path.software)
        std::cout << describeRenderPath(path, glRenderer) << std::endl;
    if (path.samples != 0) {
        glfwDestroyWindow(window);
        failure = openWindow(settings, path.samples);
        if (!failure.empty())
            return failure;
    }
    // Captured once the window that stays is shown and has the focus, so the cursor is grabbed now,
    // before the first pass reads it.
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);

    if (glDebugMessageCallback) {
        glDebugMessageCallback(debugMessageCallback, nullptr);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }
    framework = Framework::start();
    if (!framework)
        return "Failed to init framework";
    std::cout << "Framework was initialized." << std::endl;
    return "";
}

void GameWindow::setFixedState(const StartupSettings& settings) {
    glClearColor(1.0f, 0.8f, 1.0f, 1.0f);
    if (settings.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (settings.backfaceCulling)
        glEnable(GL_CULL_FACE);
    if (settings.view.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_BLEND);
}
