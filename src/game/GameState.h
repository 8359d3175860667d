#pragma once

// The game's state flags. All false at program start; set by the rules and the pointer interaction,
// read by the scene and overlay passes. Main thread only.
extern bool keyCollected;   // the player holds the key
extern bool doorOpening;    // the door is sinking
extern bool doorOpen;       // the door has sunk and its collision body is gone
extern bool crateHintShown; // the crate's hint has been printed once
extern bool gameWon;        // the player reached the exit area
extern bool gameLost;       // the countdown ran out
