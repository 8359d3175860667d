#pragma once

#include <glm/glm.hpp>

#include <vector>

// The game's state flags. All false at program start; set by the rules and the pointer interaction,
// read by the scene and overlay passes. Main thread only.
extern bool keyCollected;   // the player holds the key
extern bool doorOpening;    // the door is sinking
extern bool doorOpen;       // the door has sunk and its collision body is gone
extern bool crateHintShown; // the crate's hint has been printed once
extern bool gameWon;        // the player reached the exit area
extern bool gameLost;       // the countdown ran out

// World positions (metres, y up, floor at y = 0).
extern const std::vector<glm::vec3> keySpawnPositions; // the four candidates, in a fixed order
extern glm::vec3 keyPosition;                          // chosen once per run, at start-up
extern const glm::vec3 doorPosition;                   // the door's rest position
