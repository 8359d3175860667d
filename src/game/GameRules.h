#pragma once

#include "game/GameState.h"

#include <glm/glm.hpp>

#include <iosfwd>

// The rules a pass applies: the countdown, the trap reset and the exit. They read and write a run's
// GameState and print the game's console messages to `out` (standard output in the game), each
// message on a line of its own and flushed. Pure logic: no window, no physics.

inline constexpr float gameDuration = 300.0f; // seconds on the clock at the start of a run

// Seconds left on the clock after `elapsedSeconds`; never below 0 (0 for NaN).
float timeLeft(float elapsedSeconds);

// Rewrites the countdown line in place ("Time left: MM:SS" and a carriage return, no line feed) and
// sets gameLost once no time is left (on every call from then on).
void runCountdown(GameState& state, float elapsedSeconds, std::ostream& out);

// True when `playerPos` (capsule centre) is in a pit: the caller must put the player back at
// startPosition. The reset message is printed then, and a held key is lost.
bool checkTrap(GameState& state, const glm::vec3& playerPos, std::ostream& out);

// Sets gameWon and prints the congratulations the first time `playerPos` is inside the exit area,
// and only then returns true; the countdown and gameLost play no part.
bool checkExit(GameState& state, const glm::vec3& playerPos, std::ostream& out);
