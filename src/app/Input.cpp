/*
 * Shares input between GLFW callbacks and the frame loop through file-level state. The callbacks
 * only record flags and counts. The frame loop takes them with takePlayRequests, takeLeftClicks,
 * readKeyboardMouse and readGamepad, or carries them out with applyInputRequests, which calls GL
 * and needs the current context. Cursor motion is the difference between successive reads.
 * Gamepads are scanned again only after GLFW reports a joystick change.
 */
#include "app/Input.h"

#include "app/ShellGlobals.h"
#include "render/Camera.h"

bool firstMouse = true;
double lastX = 0.0;
double lastY = 0.0;
// The windowed position saved on entering fullscreen and restored on leaving it.
int savedWindowX = 0;
int savedWindowY = 0;

namespace {

// After a window-mode switch the projection always uses these, whatever the camera settings said.
constexpr float kSwitchFov = 60.0f; // degrees
constexpr float kSwitchNear = 0.1f;
constexpr float kSwitchFar = 100.0f;

GLFWmonitor* primaryMonitor = nullptr; // fetched on the first key event
bool polygonModeRequested = false;
// Counted rather than toggled, so two F11 releases before one apply end in the starting mode.
int pendingModeSwitches = 0;
int pendingLeftClicks = 0;
PlayControl::Requests pendingPlayRequests;
bool gamepadsChanged = true; // look for a pad on the first read
int activeGamepad = -1;      // GLFW joystick id, -1 without a pad

// Without the primary monitor or its video mode, nothing changes and fullscreen stays false.
void enterFullscreen(GLFWwindow* window, Camera& camera) {
    const GLFWvidmode* mode = primaryMonitor ? glfwGetVideoMode(primaryMonitor) : nullptr;
    if (!mode)
        return;
    fullscreen = true;
    glfwGetWindowPos(window, &savedWindowX, &savedWindowY);
    // Uses the monitor's current video mode, so resolution and refresh rate stay the desktop's.
    glfwSetWindowMonitor(window, primaryMonitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    glfwSwapInterval(1);
    glViewport(0, 0, mode->width, mode->height);
    camera.setPerspective(static_cast<float>(mode->width) / static_cast<float>(mode->height), kSwitchFov,
                          kSwitchNear, kSwitchFar);
}

void leaveFullscreen(GLFWwindow* window, Camera& camera) {
    fullscreen = false;
    // Restores the saved position at the shared windowWidth and windowHeight. The refresh rate is
    // ignored without a monitor.
    glfwSetWindowMonitor(window, nullptr, savedWindowX, savedWindowY, windowWidth, windowHeight, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    camera.setPerspective(static_cast<float>(windowWidth) / static_cast<float>(windowHeight), kSwitchFov,
                          kSwitchNear, kSwitchFar);
}

} // namespace

void keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    // A function-local static initializes only once, so the primary monitor is fetched on the
    // first key event and kept from then on.
    static const bool monitorFetched = (primaryMonitor = glfwGetPrimaryMonitor(), true);
    (void)monitorFetched;
    // Every action fires on release; presses and repeats are ignored.
    if (action != GLFW_RELEASE)
        return;
    switch (key) {
    case GLFW_KEY_N:
        drawNormals = !drawNormals;
        break;
    case GLFW_KEY_ESCAPE:
        glfwSetWindowShouldClose(window, GLFW_TRUE);
        break;
    case GLFW_KEY_F1:
        wireframe = !wireframe;
        polygonModeRequested = true;
        break;
    case GLFW_KEY_F11:
        ++pendingModeSwitches;
        break;
    case GLFW_KEY_P:
        ++pendingPlayRequests.pauseToggles;
        break;
    case GLFW_KEY_R:
        // A flag, not a count: several R releases before a read make one restart.
        pendingPlayRequests.restart = true;
        break;
    default:
        break;
    }
}

void mouseButtonCallback(GLFWwindow* /*window*/, int button, int action, int /*mods*/) {
    if (button == GLFW_MOUSE_BUTTON_LEFT && action == GLFW_PRESS)
        ++pendingLeftClicks;
}

void windowFocusCallback(GLFWwindow* /*window*/, int focused) {
    // The last word counts: a window that loses the focus and gets it back within one poll (the window
    // system settling a new window, say) is not paused.
    pendingPlayRequests.focusLost = !focused;
}

void joystickCallback(int /*joystick*/, int /*event*/) {
    // Only marks the list as changed; readGamepad does the scan on the frame loop.
    gamepadsChanged = true;
}

PlayControl::Requests takePlayRequests() {
    const PlayControl::Requests requests = pendingPlayRequests;
    // Taking clears the pending requests, so each request reaches one read only.
    pendingPlayRequests = PlayControl::Requests{};
    return requests;
}

int takeLeftClicks() {
    const int clicks = pendingLeftClicks;
    pendingLeftClicks = 0;
    return clicks;
}

void applyInputRequests(GLFWwindow* window, Camera& camera) {
    if (polygonModeRequested) {
        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
        polygonModeRequested = false;
    }
    // Each pending switch toggles in turn, so an even count ends where it started, after doing
    // every mode change.
    for (; pendingModeSwitches > 0; --pendingModeSwitches) {
        if (fullscreen)
            leaveFullscreen(window, camera);
        else
            enterFullscreen(window, camera);
    }
}

KeyboardMouse readKeyboardMouse(GLFWwindow* window, const ControlsSettings& controls) {
    KeyboardMouse input;
    for (int action = 0; action < ControlsSettings::ActionCount; ++action)
        input.held[action] = glfwGetKey(window, controls.keys[action]) == GLFW_PRESS;
    input.clicks = takeLeftClicks();

    double xpos = 0.0;
    double ypos = 0.0;
    glfwGetCursorPos(window, &xpos, &ypos);
    // The first read after firstMouse is set only records the position, so motion is zero instead
    // of a jump from a stale position.
    if (firstMouse) {
        lastX = xpos;
        lastY = ypos;
        firstMouse = false;
    }
    // For example, a cursor at (400, 300) last read and (412, 295) now gives motion (12, -5), with
    // y growing downwards.
    input.cursorMotion = glm::vec2(static_cast<float>(xpos - lastX), static_cast<float>(ypos - lastY));
    lastX = xpos;
    lastY = ypos;
    return input;
}

GamepadInput::Pass readGamepad(GamepadInput& pad, float lookSpeed, std::ostream& out) {
    if (gamepadsChanged) {
        gamepadsChanged = false;
        int found = -1;
        // Takes the lowest joystick id GLFW recognizes as a gamepad; joysticks without a gamepad
        // mapping are skipped.
        for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST && found < 0; ++joystick)
            if (glfwJoystickIsGamepad(joystick))
                found = joystick;
        // The same pad found again keeps its held state; a new or lost pad prints its lines and
        // clears GamepadInput's memory.
        if (found != activeGamepad) {
            if (activeGamepad >= 0)
                out << "Gamepad disconnected" << std::endl;
            if (found >= 0)
                out << "Gamepad connected: " << glfwGetGamepadName(found) << std::endl;
            activeGamepad = found;
            pad.reset();
        }
    }
    GLFWgamepadstate state;
    // No pad, or a failed state read, gives an empty Pass: no walking, no clicks and no menu
    // commands.
    if (activeGamepad < 0 || !glfwGetGamepadState(activeGamepad, &state))
        return GamepadInput::Pass{};
    return pad.read(state, lookSpeed);
}

void captureCursor(GLFWwindow* window, bool captured) {
    glfwSetInputMode(window, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    // Wherever the cursor went meanwhile, the view does not jump there.
    if (captured)
        firstMouse = true;
}
