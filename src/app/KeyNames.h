#pragma once

#include <optional>
#include <string>

// Keyboard keys by the names a player writes in the controls file: GLFW's own names without the
// "GLFW_KEY_" prefix ("W", "SPACE", "UP", "LEFT_SHIFT", "KP_0", "F5", ...), read in any letter case.
// Pure lookup: no window needed.

// The GLFW key code of `name`, or nothing for a name that is no key.
std::optional<int> keyFromName(const std::string& name);

// The name of a GLFW key code, upper case; "" for a code without a name here.
std::string keyName(int key);

// A key as a player reads it: "W", "Space", "Left shift"; "" for a code without a name here.
std::string readableKeyName(int key);
