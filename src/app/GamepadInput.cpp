/*
 * Turns one GLFW gamepad state into a Pass. stick() dead-zones and clips both sticks. Button
 * presses become edges against the previous read. Held menu directions repeat on the `now` clock.
 * The was-down flags, menuWasDown and nextRepeat carry over between reads, so read() must see each
 * pass's state in order. reset() clears the held flags, so the next read counts every button
 * already held as a new press.
 */
#include "app/GamepadInput.h"

namespace {

// GLFW's stick axes run from -1 to 1 with y growing downwards; returned with y growing upwards.
glm::vec2 stick(const GLFWgamepadstate& state, int xAxis, int yAxis) {
    // Negating y flips GLFW's downward axis, so a forward push gives positive y.
    const glm::vec2 position(state.axes[xAxis], -state.axes[yAxis]);
    const float length = glm::length(position);
    // The dead zone tests the vector's length, not each axis. For example, (0.1, 0.1) has length
    // about 0.141 and counts as none, while (0.12, 0.1) at about 0.156 passes through unchanged.
    if (length < GamepadInput::kDeadZone)
        return glm::vec2(0.0f);
    // A corner such as (1, 1) has length about 1.414 and is scaled to about (0.707, 0.707), so a
    // diagonal is no faster than a straight push.
    return length > 1.0f ? position / length : position;
}

bool pressed(const GLFWgamepadstate& state, int button) {
    return state.buttons[button] == GLFW_PRESS;
}

} // namespace

GamepadInput::Pass GamepadInput::read(const GLFWgamepadstate& state, float lookSpeed, double now) {
    Pass pass;
    pass.walk = stick(state, GLFW_GAMEPAD_AXIS_LEFT_X, GLFW_GAMEPAD_AXIS_LEFT_Y);
    pass.turn = stick(state, GLFW_GAMEPAD_AXIS_RIGHT_X, GLFW_GAMEPAD_AXIS_RIGHT_Y) * lookSpeed;
    pass.jump = pressed(state, GLFW_GAMEPAD_BUTTON_A);

    const bool triggerDown = state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > kTriggerPressed;
    const bool xDown = pressed(state, GLFW_GAMEPAD_BUTTON_X);
    const bool startDown = pressed(state, GLFW_GAMEPAD_BUTTON_START);
    // Each source counts only on its rising edge, so clicks is 0, 1 or 2: pulling the trigger and
    // pressing X in the same read gives 2.
    pass.clicks = static_cast<int>(triggerDown && !triggerWasDown) + static_cast<int>(xDown && !xWasDown);
    pass.start = startDown && !startWasDown;
    // The previous states are stored only after the edges above are computed; storing them first
    // would make every edge false.
    triggerWasDown = triggerDown;
    xWasDown = xDown;
    startWasDown = startDown;

    const float stickX = state.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
    const float stickY = state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]; // grows downwards
    // The raw left stick, before the dead zone, also steps a menu once an axis passes kMenuPush.
    // Because y grows downwards, -0.6 counts as up.
    const std::array<bool, 6> menuDown{
        pressed(state, GLFW_GAMEPAD_BUTTON_DPAD_UP) || stickY < -kMenuPush,
        pressed(state, GLFW_GAMEPAD_BUTTON_DPAD_DOWN) || stickY > kMenuPush,
        pressed(state, GLFW_GAMEPAD_BUTTON_DPAD_LEFT) || stickX < -kMenuPush,
        pressed(state, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT) || stickX > kMenuPush,
        pressed(state, GLFW_GAMEPAD_BUTTON_A),
        pressed(state, GLFW_GAMEPAD_BUTTON_B),
    };
    static constexpr std::array<MenuCommand, 6> commands{MenuCommand::Up,     MenuCommand::Down,
                                                         MenuCommand::Left,   MenuCommand::Right,
                                                         MenuCommand::Accept, MenuCommand::Back};
    for (std::size_t i = 0; i < menuDown.size(); ++i) {
        // Only the four directions have a nextRepeat slot, so A and B never repeat.
        const bool direction = i < nextRepeat.size();
        if (menuDown[i] && !menuWasDown[i]) {
            pass.menu.push_back(commands[i]);
            if (direction)
                nextRepeat[i] = now + kRepeatDelay;
        } else if (menuDown[i] && direction && now >= nextRepeat[i]) {
            pass.menu.push_back(commands[i]);
            // A slow pass does not queue a burst of steps: the next one is a full interval away.
            nextRepeat[i] += kRepeatEvery;
            // Held from 0.0, a direction steps at 0.0, 0.4, 0.5, 0.6 and so on. If a read comes at
            // 1.0 with nextRepeat 0.7, one step is pushed, 0.8 is still at most 1.0, so the next
            // step is set for 1.1.
            if (nextRepeat[i] <= now)
                nextRepeat[i] = now + kRepeatEvery;
        }
    }
    // Stored after the loop, since every entry's edge needed the previous read's value.
    menuWasDown = menuDown;
    return pass;
}

void GamepadInput::reset() {
    triggerWasDown = xWasDown = startWasDown = false;
    menuWasDown = {};
}
