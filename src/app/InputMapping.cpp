/*
 * Merges one pass's keyboard and mouse with a gamepad pass into the frame's input, adding the two
 * devices' contributions field by field.
 */
#include "app/InputMapping.h"

#include <algorithm>

FrameInput mapInput(const KeyboardMouse& keyboardMouse, const GamepadInput::Pass& pad,
                    const ControlsSettings& controls) {
    const auto held = [&keyboardMouse](ControlsSettings::Action action) {
        return keyboardMouse.held[action] ? 1.0f : 0.0f;
    };
    const glm::vec2 keys(held(ControlsSettings::Right) - held(ControlsSettings::Left),
                         held(ControlsSettings::Forward) - held(ControlsSettings::Back));
    FrameInput input;
    // Opposite keys cancel to 0. W held (0, 1) plus the stick half forward (0, 0.5) gives (0,
    // 1.5), which is capped to (0, 1).
    input.walk = glm::clamp(keys + pad.walk, glm::vec2(-1.0f), glm::vec2(1.0f));
    input.jump = keyboardMouse.held[ControlsSettings::Jump] || pad.jump;
    input.clicks = keyboardMouse.clicks + pad.clicks;
    const float up = controls.invertY ? 1.0f : -1.0f; // screen y grows downwards
    input.look = glm::vec2(keyboardMouse.cursorMotion.x, up * keyboardMouse.cursorMotion.y) *
                 controls.mouseSensitivity;
    input.turn = pad.turn;
    return input;
}
