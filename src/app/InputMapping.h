#pragma once

#include "app/ControlsSettings.h"
#include "app/GamepadInput.h"
#include "game/FrameInput.h"

#include <array>

// The keyboard and mouse as one pass found them: which bound actions' keys are held, the clicks
// since the last pass and how far the cursor moved (pixels, x to the right, y downwards).
struct KeyboardMouse {
    std::array<bool, ControlsSettings::ActionCount> held{};
    int clicks = 0;
    glm::vec2 cursorMotion{0.0f};
};

// One pass's FrameInput from the keyboard, the mouse and a gamepad together: walking adds the keys
// (-1, 0 or 1 per axis) and the left stick, each axis capped at 1; the mouse turns the view by the
// controls' degrees per pixel (moving it up looks up, or down with invert_y) and the right stick at
// its rate; the jump key or A jumps; clicks of both add up. Pure logic.
FrameInput mapInput(const KeyboardMouse& keyboardMouse, const GamepadInput::Pass& pad,
                    const ControlsSettings& controls);
