#pragma once

#include "level/LevelDescription.h"

#include <filesystem>
#include <string>

// The game fixes its places in code: the start and reset positions, the four key spots, the seven
// lava pools, the door, the exit box, the crate, the TV and the fountain. The level file says them a
// second time so that the generator can build floors, pits and props around them. The game's values
// are the ones that count; this check compares the level file with them before anything is written.
//
// It also checks limits that neither file shows: the game draws and lights exactly as many pools as
// it has, the shaders have a fixed number of light slots, the door must vanish into the floor over
// the game's sinking travel, the roof sits where the game puts it, and the TV transform the game
// draws the screen with is the one the generator builds the screen for.
class LevelAgreement {
  public:
    // Every disagreement on a line of its own ("line N: ..." where one statement is at fault), each
    // naming the level file's value and the game's; empty when the level agrees with the game.
    // `levelText` is the text `level` was parsed from; `shaderDir` holds the game's shaders.
    static std::string problems(const LevelDescription& level, const std::string& levelText,
                                const std::filesystem::path& shaderDir);

    // The number of point lights a fragment shader has room for ("const int MAX_POINT_LIGHTS = N;"),
    // or -1 when it declares none.
    static int lightSlots(const std::string& shaderText);
};
