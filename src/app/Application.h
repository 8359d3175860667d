#pragma once

#include <glm/glm.hpp>

#include <optional>

// What a test or tool may fix in advance that a normal run leaves to the game: where the player
// starts and which of the four key spots is used. Players never see these; the game's own entry
// point passes none.
struct LaunchOverrides {
    std::optional<glm::vec3> playerStart; // capsule centre, metres (the eye is 1 m above it)
    std::optional<int> keySpawn;          // index into keySpawnPositions
};

// The game's entry function: start-up, the frame loop, shutdown. Owns every object of the run.
// Returns the process exit code: 0 after the loop ended normally (window closed, or the one frame of
// a headless run), 1 after a start-up failure (reported on the console after a one-character wait).
int runApplication(int argc, char** argv, const LaunchOverrides& overrides = {});
