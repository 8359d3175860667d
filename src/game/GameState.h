#pragma once

#include <glm/glm.hpp>

// The flags and places the rules and the clicks change during a run. A run starts with every flag
// false; the key's spot is chosen when the run starts and stays for the whole run. Plain data: the
// game session owns the run's one copy and the drawing passes read it.
struct GameState {
    bool keyCollected = false;   // the player holds the key
    bool doorOpening = false;    // the door is sinking
    bool doorOpen = false;       // the door has sunk and its collision body is gone
    bool crateHintShown = false; // the crate's hint has been printed once
    bool gameWon = false;        // the player reached the exit area
    bool gameLost = false;       // the countdown ran out
    glm::vec3 keyPosition{0.0f}; // world space, on the floor: one of keySpawnPositions

    bool operator==(const GameState& other) const;
    bool operator!=(const GameState& other) const { return !(*this == other); }
};
