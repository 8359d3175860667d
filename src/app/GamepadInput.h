#pragma once

#include <GL/glew.h> // before GLFW, like everywhere: GLFW's header would bring the system's gl.h
#include <GLFW/glfw3.h>
#include <glm/glm.hpp>

// What a gamepad asks of one pass, read from GLFW's standard gamepad state (its built-in mappings
// give every known pad the same layout). The left stick walks, the right stick turns the view, A
// jumps, the right trigger or X clicks at the screen centre, Start pauses (or plays again once the
// game is over).
//
// Sticks: a push shorter than the dead zone counts as none; beyond it the stick's own position is
// used as it is, so half a push walks at half speed. Presses count once, when they happen: holding
// the trigger or X clicks once, and so does Start. Pure logic on plain data: a test hands it states
// as a pad would.
class GamepadInput {
  public:
    static constexpr float kDeadZone = 0.15f;      // of a full push
    static constexpr float kTriggerPressed = 0.5f; // trigger axis: -1 released, 1 fully pressed

    struct Pass {
        glm::vec2 walk{0.0f}; // x right, y forward; length up to 1
        glm::vec2 turn{0.0f}; // degrees per second, x right, y up
        bool jump = false;    // held
        int clicks = 0;       // presses of the right trigger or X since the last read
        bool start = false;   // Start was pressed since the last read
    };

    // `lookSpeed`: degrees per second at a full push of the right stick.
    Pass read(const GLFWgamepadstate& state, float lookSpeed);
    // Forgets what was held, for a pad that went away: its next state starts fresh.
    void reset();

  private:
    bool triggerWasDown = false;
    bool xWasDown = false;
    bool startWasDown = false;
};
