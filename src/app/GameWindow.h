#pragma once

#include "app/StartupSettings.h"
#include "framework/Framework.h"
#include "render/RenderPath.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <memory>
#include <string>

// The game's window and its OpenGL context, from GLFW's start to its end: GLFW, the window with the
// cursor captured, GLEW, the renderer's path, debug output, the framework and the context's fixed
// state (clear colour, depth test, culling, polygon mode, no blending).
//
// Ownership: owns GLFW (ended in the destructor, which destroys the window) and the framework (gone
// before GLFW). Everything that uses the context must be gone before this object is. Neither
// copyable nor movable; one per run.
class GameWindow {
  public:
    // Opens everything with its console lines. Null when a step failed: `failure` then holds the
    // message, and GLFW has been ended.
    static std::unique_ptr<GameWindow> open(const StartupSettings& settings, std::string& failure);
    ~GameWindow();

    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    GLFWwindow* handle() const { return window; }
    const RenderPath& renderPath() const { return path; }

  private:
    GameWindow() = default;
    std::string openContext(const StartupSettings& settings);
    std::string openWindow(const StartupSettings& settings, int samples);
    static void setFixedState(const StartupSettings& settings);

    GLFWwindow* window = nullptr;
    RenderPath path;
    std::unique_ptr<Framework> framework;
};
