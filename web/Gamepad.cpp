#include <GLFW/glfw3.h>

#include <cstring>

// The browser's standard gamepad mapping, as emscripten's GLFW reports it (buttons 0-3 A B X Y, 4-5
// bumpers, 6-7 triggers, 8 back, 9 start, 10-11 sticks pressed, 12-15 up down left right, 16 guide;
// axes 0-3 the sticks), in GLFW 3.3's gamepad layout.

namespace {

constexpr int kStandardButtons = 17;
constexpr int kStandardAxes = 4;

// GLFW's gamepad button for each standard button that has one.
constexpr int kFromStandard[kStandardButtons] = {
    GLFW_GAMEPAD_BUTTON_A,
    GLFW_GAMEPAD_BUTTON_B,
    GLFW_GAMEPAD_BUTTON_X,
    GLFW_GAMEPAD_BUTTON_Y,
    GLFW_GAMEPAD_BUTTON_LEFT_BUMPER,
    GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER,
    -1,
    -1,
    GLFW_GAMEPAD_BUTTON_BACK,
    GLFW_GAMEPAD_BUTTON_START,
    GLFW_GAMEPAD_BUTTON_LEFT_THUMB,
    GLFW_GAMEPAD_BUTTON_RIGHT_THUMB,
    GLFW_GAMEPAD_BUTTON_DPAD_UP,
    GLFW_GAMEPAD_BUTTON_DPAD_DOWN,
    GLFW_GAMEPAD_BUTTON_DPAD_LEFT,
    GLFW_GAMEPAD_BUTTON_DPAD_RIGHT,
    GLFW_GAMEPAD_BUTTON_GUIDE,
};

} // namespace

int glfwJoystickIsGamepad(int jid) {
    int axes = 0;
    int buttons = 0;
    if (!glfwJoystickPresent(jid))
        return GLFW_FALSE;
    glfwGetJoystickAxes(jid, &axes);
    glfwGetJoystickButtons(jid, &buttons);
    return axes >= kStandardAxes && buttons >= kStandardButtons ? GLFW_TRUE : GLFW_FALSE;
}

const char* glfwGetGamepadName(int jid) {
    return glfwJoystickIsGamepad(jid) ? glfwGetJoystickName(jid) : nullptr;
}

int glfwGetGamepadState(int jid, GLFWgamepadstate* state) {
    std::memset(state, 0, sizeof(*state));
    if (!glfwJoystickIsGamepad(jid))
        return GLFW_FALSE;
    int axisCount = 0;
    int buttonCount = 0;
    const float* axes = glfwGetJoystickAxes(jid, &axisCount);
    const unsigned char* buttons = glfwGetJoystickButtons(jid, &buttonCount);
    for (int axis = 0; axis < kStandardAxes; ++axis)
        state->axes[axis] = axes[axis];
    for (int button = 0; button < kStandardButtons; ++button)
        if (kFromStandard[button] >= 0)
            state->buttons[kFromStandard[button]] = buttons[button] ? GLFW_PRESS : GLFW_RELEASE;
    state->axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = buttons[6] ? 1.0f : -1.0f;
    state->axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = buttons[7] ? 1.0f : -1.0f;
    return GLFW_TRUE;
}
