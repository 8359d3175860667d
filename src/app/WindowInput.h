#pragma once

#include "app/ControlsSettings.h"
#include "app/DrawOptions.h"
#include "app/GamepadInput.h"
#include "app/InputMapping.h"
#include "app/MenuCommand.h"
#include "app/MenuModel.h"
#include "app/PlayControl.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/glm.hpp>

#include <optional>
#include <ostream>
#include <vector>

// The window's input: keyboard toggles, mouse clicks, mouse look, the gamepad, focus, and the window
// state they change (the view toggles, full screen).
//
// The callbacks only record into this object, which they find through the window's user pointer:
// every key acts on release (never on press or repeat) and queues a request. N flips the normals,
// Escape closes the window, F1 flips wireframe, F11 switches between windowed and full-screen mode, P
// pauses and R starts a new game; left presses are counted and losing the focus is noted. While a menu
// is open (setKeyUse) the arrows, Enter, Space and Backspace are menu commands, and while it waits for
// a binding every key but Escape is the menu's; Escape always closes the window. The frame
// loop calls applyRequests() right after polling events, where the GL and window calls happen, so the
// rest of the frame already sees the new state, and then takes the pass's input: takePlayRequests(),
// readKeyboardMouse() and readGamepad().
//
// Everything runs on the main thread: callbacks run inside glfwPollEvents. Neither copyable nor
// movable: the window holds its address.
class WindowInput {
  public:
    // Where the keys go: to the game, to an open menu, or all of them (but Escape) to a binding.
    enum class KeyUse { Play, Menu, Binding };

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

    // Where the keys released from now on go; the loop sets it before polling events.
    void setKeyUse(KeyUse use) { keyUse = use; }
    // The menu commands and the keys for a binding recorded since the last call, in order.
    std::vector<MenuCommand> takeMenuCommands();
    std::vector<int> takeMenuKeys();
    // Where the cursor is, window pixels from the top left corner (meaningful while it is free).
    glm::dvec2 cursorPosition() const;

    // Full screen on or off at the next applyRequests(), in the mode `width` x `height` when the
    // monitor has it, else (and for 0 x 0) in the monitor's current mode; in full screen already, a
    // new mode is switched to.
    void setFullscreen(bool on, int width, int height);
    bool isFullscreen() const { return fullscreen; }
    // The primary monitor's video modes, each size once, largest first; none without a monitor.
    static std::vector<ScreenMode> monitorModes();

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
    // one that goes ("Gamepad disconnected") on `out`. `now`: glfwGetTime(), for the held directions'
    // repeats in a menu.
    GamepadInput::Pass readGamepad(float lookSpeed, double now, std::ostream& out);

    // Captures the cursor for mouse look (hidden, unbounded) or gives it back to the desktop; nothing
    // when it already is so.
    void captureCursor(bool captured);

    const DrawOptions& drawOptions() const { return view; }

  private:
    static WindowInput& of(GLFWwindow* window);
    // Each returns the projection for the window's new size, nothing when the window stays as it was.
    std::optional<glm::mat4> enterFullscreen();
    // The monitor's mode of the wanted size, else its current one; null without one.
    const GLFWvidmode* chosenMode(GLFWmonitor* monitor) const;
    std::optional<glm::mat4> leaveFullscreen();

    GLFWwindow* window = nullptr;

    // Recorded by the callbacks, taken by the loop.
    bool closeRequested = false;
    int wireframeToggles = 0;
    int normalsToggles = 0;
    int pendingModeSwitches = 0;
    int pendingLeftClicks = 0;
    PlayControl::Requests pendingPlayRequests;
    KeyUse keyUse = KeyUse::Play;
    std::vector<MenuCommand> pendingMenuCommands;
    std::vector<int> pendingMenuKeys;
    std::optional<bool> pendingFullscreen; // the menu's switch, applied with the keys'

    // The window's state.
    DrawOptions view;
    bool fullscreen = false; // the window opens windowed; window.ini may ask for full screen at once
    int fullscreenWidth = 0; // the wanted full-screen mode; 0 x 0: the monitor's current one
    int fullscreenHeight = 0;
    int shownWidth = 0; // the full-screen mode in use
    int shownHeight = 0;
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
