#pragma once

#include "app/ControlsSettings.h"
#include "app/DrawOptions.h"
#include "app/GamepadInput.h"
#include "app/InputMapping.h"
#include "app/PlayControl.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/glm.hpp>

#include <optional>
#include <ostream>

// The window's input: keyboard toggles, mouse clicks, mouse look, the gamepad, focus, and the window
// state they change (the view toggles, full screen).
//
// The callbacks only record into this object, which they find through the window's user pointer:
// every key acts on release (never on press or repeat) and queues a request. N flips the normals,
// Escape closes the window, F1 flips wireframe, F11 switches between windowed and full-screen mode, P
// pauses and R starts a new game; left presses are counted and losing the focus is noted. The frame
// loop calls applyRequests() right after polling events, where the GL and window calls happen, so the
// rest of the frame already sees the new state, and then takes the pass's input: takePlayRequests(),
// readKeyboardMouse() and readGamepad().
//
// Everything runs on the main thread: callbacks run inside glfwPollEvents. Neither copyable nor
// movable: the window holds its address.
class WindowInput {
  public:
    // `view`: the toggles at start-up; `windowWidth` x `windowHeight`: the windowed size in pixels,
    // which leaving full screen restores.
    WindowInput(const DrawOptions& view, int windowWidth, int windowHeight);
    // Takes the window's callbacks back if attached.
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Records `window`'s keys and mouse buttons from now on, and its focus when `watchFocus` (a
    // headless run is one frame: nothing to pause). The window must be open with its cursor captured,
    // and outlive this object or be detached first; the functions below that read or change the window
    // need it attached.
    void attach(GLFWwindow* window, bool watchFocus);

    // What the callbacks record (public so that a test can hand them events without a window).
    void recordKey(int key, int action);
    void recordMouseButton(int button, int action);
    void recordFocus(bool focused);

    // Applies what the keys queued: the close flag after Escape, the toggles and the polygon mode after
    // F1 and N, the window-mode switches after F11. Returns the projection for the window's new shape
    // after a switch (for the session, GameSession::setProjection), nothing without one. Without a
    // primary monitor or its video mode (a headless X server, a monitor unplugged) a switch to full
    // screen does nothing.
    std::optional<glm::mat4> applyRequests();

    // The pause, focus and new-game requests recorded since the last call.
    PlayControl::Requests takePlayRequests();
    // How many left-button presses were recorded since the last call; the count starts again from 0.
    int takeLeftClicks();

    // The keyboard and mouse since the last call: the bound keys as held now, the left clicks counted
    // since, and the cursor's motion in pixels (the reference point moves with every call; the first
    // call after start-up or after the cursor is captured again only sets it).
    KeyboardMouse readKeyboardMouse(const ControlsSettings& controls);

    // The first connected gamepad's pass, nothing without one. Looks for pads at every call and
    // announces one that is there at the first call or comes later ("Gamepad connected: <name>") and
    // one that goes ("Gamepad disconnected") on `out`.
    GamepadInput::Pass readGamepad(float lookSpeed, std::ostream& out);

    // Captures the cursor for mouse look (hidden, unbounded) or gives it back to the desktop; nothing
    // when it already is so.
    void captureCursor(bool captured);

    const DrawOptions& drawOptions() const { return view; }

  private:
    static WindowInput& of(GLFWwindow* window);
    // Each returns the projection for the window's new size, nothing when the window stays as it was.
    std::optional<glm::mat4> enterFullscreen();
    std::optional<glm::mat4> leaveFullscreen();

    GLFWwindow* window = nullptr;

    // Recorded by the callbacks, taken by the loop.
    bool closeRequested = false;
    int wireframeToggles = 0;
    int normalsToggles = 0;
    int pendingModeSwitches = 0;
    int pendingLeftClicks = 0;
    PlayControl::Requests pendingPlayRequests;

    // The window's state.
    DrawOptions view;
    bool fullscreen = false; // the window always starts windowed
    int windowedWidth;
    int windowedHeight;
    int savedWindowX = 0; // window position saved when entering full screen
    int savedWindowY = 0;
    bool cursorCaptured = true;

    // Mouse look: cursor position of the previous pass (virtual, unbounded while captured).
    bool firstMouse = true; // the next cursor sample only sets the reference point
    double lastX = 0.0;
    double lastY = 0.0;

    GamepadInput pad;
    int activeGamepad = -1; // GLFW joystick id, -1 without a pad
};
