#pragma once

#include <glm/glm.hpp>

#include <optional>

// What the player did since the previous pass, as plain data: the window builds one from its
// callbacks and key states, a test or a tool builds one by hand. GameSession::update reads it.
struct FrameInput {
    // Walking: x to the right (+) or left (-), y forward (+) or back (-). Keys give -1, 0 or 1 per
    // axis; the length (capped at 1) is the share of full speed.
    glm::vec2 walk{0.0f};
    bool jump = false; // held
    int clicks = 0;    // clicks since the previous pass, each aimed at the screen centre
    // How far the view turns in this pass (the mouse since the previous pass), in degrees: x to the
    // right, y upwards.
    glm::vec2 look{0.0f};
    // How fast the view turns while held (a stick), in degrees per second: x to the right, y upwards.
    glm::vec2 turn{0.0f};
    // Where the view points from this pass on, in degrees: x the yaw (0 along +x, 90 along +z), y the
    // pitch (upwards, held within the range the mouse turns it in). Given, it takes the place of
    // `look` and `turn` for the pass, where they would turn the view: the pass's clicks are still
    // aimed with the view as it was. A command that carries its view rather than a mouse's motion (a
    // tool, a scripted run); the window never sets it.
    std::optional<glm::vec2> aim;
};

// The horizontal walking direction (world space) of `walk` for a view looking along `forward`
// (unit length): the view's forward and right with their height dropped, made unit length (unless
// looking almost straight up or down leaves less than 1 cm of it), times the share of full speed,
// |walk| capped at 1.
glm::vec3 walkDirection(const glm::vec2& walk, const glm::vec3& forward);
