#pragma once

#include <INIReader.h>

#include <GL/glew.h> // before GLFW, like everywhere: GLFW's header would bring the system's gl.h
#include <GLFW/glfw3.h>

#include <array>
#include <ostream>
#include <string>

// The player's controls from the controls settings file: mouse sensitivity and direction, the keys
// for walking and jumping, and how fast a gamepad's stick turns the view.
//
// Guarantees: 0 < mouseSensitivity <= 10 degrees per pixel; 0 < gamepadLookSpeed <= 1000 degrees per
// second; the five bindings are five different keys, none of them one the game itself uses (Escape,
// F1, N, F11, P, R). A value that breaks this (not a number, out of range, not a key's name, a key
// the game uses, a key bound twice) is reported on one line naming the file, the key and the value,
// and takes its default. An action written more than once counts with its first value, and one line
// says the later ones were ignored. Of two actions bound to the same key, the one whose key was
// written in the file gives way to one on its default; of two written ones, the later action gives
// way. Pure logic: no window needed.
struct ControlsSettings {
    enum Action { Forward, Back, Left, Right, Jump, ActionCount };

    static constexpr double defaultMouseSensitivity = 0.1;   // degrees per pixel
    static constexpr double defaultGamepadLookSpeed = 120.0; // degrees per second
    static constexpr std::array<int, ActionCount> defaultKeys{GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D,
                                                              GLFW_KEY_SPACE};
    // The keys the game itself answers to.
    static constexpr std::array<int, 6> reservedKeys{GLFW_KEY_ESCAPE, GLFW_KEY_F1, GLFW_KEY_N,
                                                     GLFW_KEY_F11,    GLFW_KEY_P,  GLFW_KEY_R};
    // The actions' names in the file, in Action order.
    static constexpr std::array<const char*, ActionCount> actionNames{"forward", "back", "left", "right",
                                                                      "jump"};

    float mouseSensitivity = static_cast<float>(defaultMouseSensitivity);
    bool invertY = false; // true: moving the mouse up looks down
    float gamepadLookSpeed = static_cast<float>(defaultGamepadLookSpeed);
    std::array<int, ActionCount> keys = defaultKeys; // GLFW key codes

    // What the game itself does with `key` ("pause" for P), or null for a key the player may bind.
    // The options screen refuses a binding by the same rule as the file.
    static const char* reservedUse(int key);

    // `path` is the settings path the reader was loaded from (named in reports); reports go to `log`.
    static ControlsSettings read(const INIReader& reader, const std::string& path, std::ostream& log);
};
