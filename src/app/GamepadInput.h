#pragma once

#include <GL/glew.h> // before GLFW, like everywhere: GLFW's header would bring the system's gl.h
#include <GLFW/glfw3.h>
#include <glm/glm.hpp>

#include "app/MenuCommand.h"

#include <array>
#include <vector>

// What a gamepad asks of one pass, read from GLFW's standard gamepad state (its built-in mappings
// give every known pad the same layout). The left stick walks, the right stick turns the view, A
// jumps, the right trigger or X clicks at the screen centre, Start pauses (or plays again once the
// game is over). For a menu: the d-pad or the left stick pushed past kMenuPush moves, A accepts, B
// goes back. A direction held repeats like a key: one step at the press, then after kRepeatDelay one
// more every kRepeatEvery while it stays held (at most one per read). A and B never repeat.
//
// Sticks: a push shorter than the dead zone counts as none; beyond it the stick's own position is
// used as it is, so half a push walks at half speed. Presses count once, when they happen: holding
// the trigger or X clicks once, and so does Start. Pure logic on plain data: a test hands it states
// as a pad would.
class GamepadInput {
  public:
    static constexpr float kDeadZone = 0.15f;      // of a full push
    static constexpr float kTriggerPressed = 0.5f; // trigger axis: -1 released, 1 fully pressed
    static constexpr float kMenuPush = 0.5f;       // of a full push of the left stick, for a menu step
    static constexpr double kRepeatDelay = 0.4;    // seconds a direction is held before it repeats
    static constexpr double kRepeatEvery = 0.1;    // seconds between the repeated steps

    struct Pass {
        glm::vec2 walk{0.0f}; // x right, y forward; length up to 1
        glm::vec2 turn{0.0f}; // degrees per second, x right, y up
        bool jump = false;    // held
        int clicks = 0;       // presses of the right trigger or X since the last read
        bool start = false;   // Start was pressed since the last read
        // What a menu takes from the pad, in order: one per press of the d-pad, A or B, one per push
        // of the left stick past kMenuPush (it must come back before it counts again), and a
        // direction's repeats while it is held. Filled while playing too; the frame loop uses it
        // only while a menu is open.
        std::vector<MenuCommand> menu;
    };

    // `lookSpeed`: degrees per second at a full push of the right stick. `now`: seconds on a clock
    // that never goes back (the frame loop's glfwGetTime()), for the held directions' repeats.
    Pass read(const GLFWgamepadstate& state, float lookSpeed, double now);
    // Forgets what was held, for a pad that went away: its next state starts fresh.
    void reset();

  private:
    bool triggerWasDown = false;
    bool xWasDown = false;
    bool startWasDown = false;
    // Up, down, left, right (d-pad or stick), A and B as they were at the last read.
    std::array<bool, 6> menuWasDown{};
    // When each held direction (up, down, left, right) steps next, seconds on read()'s clock.
    std::array<double, 4> nextRepeat{};
};
