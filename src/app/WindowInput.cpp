/*
 * Turns GLFW's key, mouse-button and focus callbacks into queued requests on the WindowInput found
 * through the window's user pointer, then carries them out once per pass in applyRequests, where
 * the close flag, the polygon mode and the full-screen switches reach GLFW and GL. Toggles are
 * kept as counters, so an even number of presses within one poll cancels out. Full screen uses the
 * primary monitor and a chosen video mode, and leaving it restores the saved window place and the
 * windowed size; either direction returns a fixed projection for the new shape. The take and read
 * methods hand out each pass's input and reset what they return.
 */
#include "app/WindowInput.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace {

// After a window-mode switch the projection always uses these, whatever the camera settings said.
constexpr float kSwitchFov = 60.0f; // degrees
constexpr float kSwitchNear = 0.1f;
constexpr float kSwitchFar = 100.0f;

// The camera settings play no part here: 60 degrees, near 0.1, far 100. For example, 1920 x 1080
// gives an aspect of 1.777…
glm::mat4 switchedProjection(int width, int height) {
    return glm::perspective(glm::radians(kSwitchFov), static_cast<float>(width) / static_cast<float>(height),
                            kSwitchNear, kSwitchFar);
}

// Each callback reaches its object through the user pointer set in attach; the destructor removes
// the callbacks before it clears that pointer.
void keyCallback(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    static_cast<WindowInput*>(glfwGetWindowUserPointer(window))->recordKey(key, action);
}

void mouseButtonCallback(GLFWwindow* window, int button, int action, int /*mods*/) {
    static_cast<WindowInput*>(glfwGetWindowUserPointer(window))->recordMouseButton(button, action);
}

void windowFocusCallback(GLFWwindow* window, int focused) {
    static_cast<WindowInput*>(glfwGetWindowUserPointer(window))->recordFocus(focused == GLFW_TRUE);
}

} // namespace

WindowInput::WindowInput(const DrawOptions& view, int windowWidth, int windowHeight)
    : view(view), windowedWidth(windowWidth), windowedHeight(windowHeight) {}

WindowInput::~WindowInput() {
    if (!window)
        return;
    glfwSetKeyCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, nullptr);
    glfwSetWindowFocusCallback(window, nullptr);
    glfwSetWindowUserPointer(window, nullptr);
}

void WindowInput::attach(GLFWwindow* gameWindow, bool watchFocus) {
    window = gameWindow;
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    if (watchFocus)
        glfwSetWindowFocusCallback(window, windowFocusCallback);
}

// Only releases count, so a held key's repeats never toggle anything. Binding mode takes every key
// but Escape as it is, and Menu mode turns the menu keys into commands. Any other key, such as N
// or F11, falls through to the play switch below even while a menu is open.
void WindowInput::recordKey(int key, int action) {
    if (action != GLFW_RELEASE)
        return;
    if (keyUse == KeyUse::Binding && key != GLFW_KEY_ESCAPE) {
        pendingMenuKeys.push_back(key);
        return;
    }
    if (keyUse == KeyUse::Menu) {
        std::optional<MenuCommand> command;
        switch (key) {
        case GLFW_KEY_UP:
            command = MenuCommand::Up;
            break;
        case GLFW_KEY_DOWN:
            command = MenuCommand::Down;
            break;
        case GLFW_KEY_LEFT:
            command = MenuCommand::Left;
            break;
        case GLFW_KEY_RIGHT:
            command = MenuCommand::Right;
            break;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
        case GLFW_KEY_SPACE:
            command = MenuCommand::Accept;
            break;
        case GLFW_KEY_BACKSPACE:
            command = MenuCommand::Back;
            break;
        default:
            break;
        }
        if (command) {
            pendingMenuCommands.push_back(*command);
            return;
        }
    }
    switch (key) {
    case GLFW_KEY_N:
        ++normalsToggles;
        break;
    case GLFW_KEY_ESCAPE:
        closeRequested = true;
        break;
    case GLFW_KEY_F1:
        ++wireframeToggles;
        break;
    case GLFW_KEY_F11:
        ++pendingModeSwitches;
        break;
    case GLFW_KEY_P:
        ++pendingPlayRequests.pauseToggles;
        break;
    case GLFW_KEY_R:
        pendingPlayRequests.restart = true;
        break;
    default:
        break;
    }
}

void WindowInput::recordMouseButton(int button, int action) {
    if (button == GLFW_MOUSE_BUTTON_LEFT && action == GLFW_PRESS)
        ++pendingLeftClicks;
}

void WindowInput::recordFocus(bool focused) {
    // The last word counts: a window that loses the focus and gets it back within one poll (the window
    // system settling a new window, say) is not paused.
    pendingPlayRequests.focusLost = !focused;
}

// The order is close, view toggles, F11 switches, then the menu's switch, so a menu request from
// the same poll has the last word over F11. The normals flip only on an odd count: 3 presses flip
// once, 2 flip nothing.
std::optional<glm::mat4> WindowInput::applyRequests() {
    if (closeRequested)
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    closeRequested = false;
    if (normalsToggles % 2 == 1)
        view.normals = !view.normals;
    normalsToggles = 0;
    // The polygon mode is set again after any F1 press, even an even number of them, so that GL
    // matches view.wireframe.
    if (wireframeToggles > 0) {
        if (wireframeToggles % 2 == 1)
            view.wireframe = !view.wireframe;
        glPolygonMode(GL_FRONT_AND_BACK, view.wireframe ? GL_LINE : GL_FILL);
        wireframeToggles = 0;
    }
    std::optional<glm::mat4> projection;
    // Each F11 press flips the current mode in turn, and the last switch that changed the window
    // gives the projection. Two presses from windowed end windowed and still return the windowed
    // projection.
    for (; pendingModeSwitches > 0; --pendingModeSwitches) {
        const std::optional<glm::mat4> switched = fullscreen ? leaveFullscreen() : enterFullscreen();
        if (switched)
            projection = switched;
    }
    // Off while windowed does nothing. On while already in full screen enters again, which
    // enterFullscreen skips when the chosen mode is already shown.
    if (pendingFullscreen) {
        std::optional<glm::mat4> switched;
        if (!*pendingFullscreen && fullscreen)
            switched = leaveFullscreen();
        else if (*pendingFullscreen)
            switched = enterFullscreen();
        if (switched)
            projection = switched;
        pendingFullscreen.reset();
    }
    return projection;
}

void WindowInput::setFullscreen(bool on, int width, int height) {
    pendingFullscreen = on;
    fullscreenWidth = width;
    fullscreenHeight = height;
}

// Among the modes of the wanted size, the highest refresh rate wins; with no match, the monitor's
// current mode is used.
const GLFWvidmode* WindowInput::chosenMode(GLFWmonitor* monitor) const {
    int count = 0;
    const GLFWvidmode* modes = glfwGetVideoModes(monitor, &count);
    const GLFWvidmode* chosen = nullptr;
    for (int i = 0; modes && i < count; ++i)
        if (modes[i].width == fullscreenWidth && modes[i].height == fullscreenHeight &&
            (!chosen || modes[i].refreshRate > chosen->refreshRate))
            chosen = &modes[i];
    return chosen ? chosen : glfwGetVideoMode(monitor);
}

// Modes that differ only in refresh rate are kept once, then ordered by width and then height,
// both descending: 1920x1200, 1920x1080, 1280x720.
std::vector<ScreenMode> WindowInput::monitorModes() {
    std::vector<ScreenMode> sizes;
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    int count = 0;
    const GLFWvidmode* modes = monitor ? glfwGetVideoModes(monitor, &count) : nullptr;
    for (int i = 0; modes && i < count; ++i) {
        const bool known = std::any_of(sizes.begin(), sizes.end(), [&](const ScreenMode& size) {
            return size.width == modes[i].width && size.height == modes[i].height;
        });
        if (!known)
            sizes.push_back(ScreenMode{modes[i].width, modes[i].height});
    }
    std::sort(sizes.begin(), sizes.end(), [](const ScreenMode& a, const ScreenMode& b) {
        return a.width != b.width ? a.width > b.width : a.height > b.height;
    });
    return sizes;
}

// Returns nothing and changes nothing without a monitor or mode, or when full screen already shows
// the chosen size. Otherwise the viewport follows the new mode's size.
std::optional<glm::mat4> WindowInput::enterFullscreen() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? chosenMode(monitor) : nullptr;
    if (!mode || (fullscreen && mode->width == shownWidth && mode->height == shownHeight))
        return std::nullopt;
    // The windowed place is kept from the first switch: a change of mode in full screen keeps it.
    if (!fullscreen)
        glfwGetWindowPos(window, &savedWindowX, &savedWindowY);
    fullscreen = true;
    shownWidth = mode->width;
    shownHeight = mode->height;
    glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    glfwSwapInterval(1);
    glViewport(0, 0, mode->width, mode->height);
    return switchedProjection(mode->width, mode->height);
}

// In the shown callers, this runs only from full screen. It restores the saved place and the size
// given at construction, not any size the window took since.
std::optional<glm::mat4> WindowInput::leaveFullscreen() {
    fullscreen = false;
    glfwSetWindowMonitor(window, nullptr, savedWindowX, savedWindowY, windowedWidth, windowedHeight, 0);
    glViewport(0, 0, windowedWidth, windowedHeight);
    return switchedProjection(windowedWidth, windowedHeight);
}

// Swapping with an empty vector hands over the queue and leaves it empty for the next poll.
std::vector<MenuCommand> WindowInput::takeMenuCommands() {
    std::vector<MenuCommand> commands;
    commands.swap(pendingMenuCommands);
    return commands;
}

std::vector<int> WindowInput::takeMenuKeys() {
    std::vector<int> keys;
    keys.swap(pendingMenuKeys);
    return keys;
}

glm::dvec2 WindowInput::cursorPosition() const {
    glm::dvec2 at(0.0);
    glfwGetCursorPos(window, &at.x, &at.y);
    return at;
}

PlayControl::Requests WindowInput::takePlayRequests() {
    const PlayControl::Requests requests = pendingPlayRequests;
    pendingPlayRequests = PlayControl::Requests{};
    return requests;
}

int WindowInput::takeLeftClicks() {
    const int clicks = pendingLeftClicks;
    pendingLeftClicks = 0;
    return clicks;
}

// Held keys are sampled now, not from callbacks. The first sample after start-up or capture only
// sets the reference, so its motion is (0,0). Otherwise, moving from (400,300) to (410,295) gives
// (10,-5).
KeyboardMouse WindowInput::readKeyboardMouse(const ControlsSettings& controls) {
    KeyboardMouse input;
    for (int action = 0; action < ControlsSettings::ActionCount; ++action)
        input.held[action] = glfwGetKey(window, controls.keys[action]) == GLFW_PRESS;
    input.clicks = takeLeftClicks();

    double xpos = 0.0;
    double ypos = 0.0;
    glfwGetCursorPos(window, &xpos, &ypos);
    if (firstMouse) {
        lastX = xpos;
        lastY = ypos;
        firstMouse = false;
    }
    input.cursorMotion = glm::vec2(static_cast<float>(xpos - lastX), static_cast<float>(ypos - lastY));
    lastX = xpos;
    lastY = ypos;
    return input;
}

GamepadInput::Pass WindowInput::readGamepad(float lookSpeed, double now, std::ostream& out) {
    // Looked for at every pass rather than told by GLFW's joystick callback, which has no window to
    // find this object by: GLFW notes pads coming and going while it polls events, so a check of its
    // sixteen slots finds the change in the same pass.
    int found = -1;
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST && found < 0; ++joystick)
        if (glfwJoystickIsGamepad(joystick))
            found = joystick;
    // When the first slot holding a gamepad changes, the old pad is announced gone, the new one is
    // named, and the pad reader starts over.
    if (found != activeGamepad) {
        if (activeGamepad >= 0)
            out << "Gamepad disconnected" << std::endl;
        if (found >= 0)
            out << "Gamepad connected: " << glfwGetGamepadName(found) << std::endl;
        activeGamepad = found;
        pad.reset();
    }
    GLFWgamepadstate state;
    if (activeGamepad < 0 || !glfwGetGamepadState(activeGamepad, &state))
        return GamepadInput::Pass{};
    return pad.read(state, lookSpeed, now);
}

void WindowInput::captureCursor(bool captured) {
    // A repeated call returns here, so firstMouse is armed only when capture is really turned on.
    if (captured == cursorCaptured)
        return;
    cursorCaptured = captured;
    glfwSetInputMode(window, GLFW_CURSOR, captured ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    // Wherever the cursor went meanwhile, the view does not jump there.
    if (captured)
        firstMouse = true;
}
