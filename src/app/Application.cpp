#include "app/Application.h"

#include "app/FpsCounter.h"
#include "app/FrameTimer.h"
#include "app/Input.h"
#include "app/ShellGlobals.h"
#include "framework/CommandLine.h"
#include "framework/DebugOutput.h"
#include "framework/Framework.h"
#include "framework/Screenshot.h"
#include "framework/Settings.h"
#include "game/GameState.h"
#include "render/Camera.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

namespace {

// Ends start-up after a failure: the message stays readable until the player presses Enter.
int failStartup(const std::string& message) {
    glfwTerminate();
    std::cout << "ERROR: " << message << std::endl;
    std::getchar();
    return 1;
}

} // namespace

int runApplication(int argc, char** argv) {
    std::cout << ":::::: WELCOME TO VEXA 2025 ::::::" << std::endl;

    CMDLineArgs cmdline_args;
    parseCommandLine(cmdline_args, argc, argv);

    INIReader window_reader = loadSettings("assets/settings/window.ini");
    windowWidth = static_cast<int>(window_reader.GetInteger("window", "width", 1280));
    windowHeight = static_cast<int>(window_reader.GetInteger("window", "height", 768));
    const int refreshRate = static_cast<int>(window_reader.GetInteger("window", "refresh_rate", 60));
    const std::string window_title = window_reader.Get("window", "title", "QOR 2023");

    const std::string init_camera_filepath =
        cmdline_args.init_camera ? cmdline_args.init_camera_filepath : "assets/settings/camera_front.ini";
    INIReader camera_reader = loadSettings(init_camera_filepath);
    const float fov = static_cast<float>(camera_reader.GetReal("camera", "fov", 60.0));
    const float nearPlane = static_cast<float>(camera_reader.GetReal("camera", "near", 0.1));
    const float farPlane = static_cast<float>(camera_reader.GetReal("camera", "far", 100.0));
    const float yaw = static_cast<float>(camera_reader.GetReal("camera", "yaw", 0.0));
    const float pitch = static_cast<float>(camera_reader.GetReal("camera", "pitch", 0.0));

    const std::string init_renderer_filepath = cmdline_args.init_renderer
                                                   ? cmdline_args.init_renderer_filepath
                                                   : "assets/settings/renderer_standard.ini";
    INIReader renderer_reader = loadSettings(init_renderer_filepath);
    wireframe = renderer_reader.GetBoolean("renderer", "wireframe", false);
    backfaceCulling = renderer_reader.GetBoolean("renderer", "backface_culling", false);
    drawNormals = renderer_reader.GetBoolean("renderer", "normals", false);
    const bool depthTest = renderer_reader.GetBoolean("renderer", "depthtest", true);

    glfwSetErrorCallback(glfwErrorCallback);
    if (!glfwInit())
        return failStartup("Failed to init GLFW");
    std::cout << "GLFW was initialized." << std::endl;

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_REFRESH_RATE, refreshRate);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, 4);

    GLFWwindow* window = glfwCreateWindow(windowWidth, windowHeight, window_title.c_str(), nullptr, nullptr);
    if (!window)
        return failStartup("Failed to create window");
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1); // one vertical blank per swap
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_DISABLED);

    glewExperimental = GL_TRUE;
    const GLenum glewStatus = glewInit();
    if (glewStatus != GLEW_OK)
        return failStartup(std::string("Failed to init GLEW: ") +
                           reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
    std::cout << "GLEW was initialized." << std::endl;

    if (glDebugMessageCallback) {
        glDebugMessageCallback(debugMessageCallback, nullptr);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }

    if (!initFramework())
        return failStartup("Failed to init framework");
    std::cout << "Framework was initialized." << std::endl;

    // One key spot per run, fixed for the whole run; runs started in the same second share it.
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    keyPosition = keySpawnPositions[static_cast<std::size_t>(std::rand()) % keySpawnPositions.size()];

    glfwSetKeyCallback(window, keyCallback);

    glClearColor(1.0f, 0.8f, 1.0f, 1.0f);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (backfaceCulling)
        glEnable(GL_CULL_FACE);
    if (wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

    Camera camera(fov, static_cast<float>(windowWidth) / static_cast<float>(windowHeight), nearPlane,
                  farPlane);
    camera.setYaw(yaw);
    camera.setPitch(pitch);
    activeCamera = &camera;

    glDisable(GL_BLEND);

    FrameTimer frameTimer;
    FpsCounter fpsCounter(window_title, glfwGetTime());

    while (!glfwWindowShouldClose(window)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glfwPollEvents();
        applyInputRequests(window);

        // Seconds since the previous pass, always > 0: what the simulation steps of the pass advance by.
        [[maybe_unused]] const float deltaTime = frameTimer.advance(static_cast<float>(glfwGetTime()));

        processMouseLook(window, camera, !(gameWon || gameLost));

        std::string newTitle;
        if (fpsCounter.frame(glfwGetTime(), newTitle))
            glfwSetWindowTitle(window, newTitle.c_str());

        if (cmdline_args.run_headless) {
            // Read the finished frame from the back buffer before presenting it: after the swap the
            // back buffer's content is undefined, so a later read could capture anything.
            const std::string screenshot_filename =
                cmdline_args.set_filename ? cmdline_args.filename : std::string("screenshot");
            saveScreenshot(screenshot_filename, static_cast<unsigned int>(windowWidth),
                           static_cast<unsigned int>(windowHeight));
            glfwSwapBuffers(window);
            break;
        }
        glfwSwapBuffers(window);
    }

    destroyFramework();
    glfwTerminate();
    return 0;
}
