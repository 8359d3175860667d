#pragma once

#include <glm/glm.hpp>

#include <iosfwd>

// The rules the frame loop applies once per pass: the countdown, the trap reset and the exit. They read
// and write the game-state flags and print the game's console messages to `out` (standard output in the
// game), each message on a line of its own and flushed. Pure logic: no window, no physics.

inline constexpr float gameDuration = 300.0f; // seconds on the clock at the start of a run
// Where a run starts the player (capsule centre, world space): it drops onto the floor from there.
inline constexpr glm::vec3 runStartPosition(-19.5f, 2.0f, 0.0f);
// Where a trap puts the player back: 1 m lower than the run's start.
inline constexpr glm::vec3 startPosition(-19.5f, 1.0f, 0.0f);
// A capsule centre below this height (metres) is in a lava pit.
inline constexpr float trapHeight = -1.0f;

// An axis-aligned box in world space; points on its faces are inside.
struct ExitArea {
    glm::vec3 min;
    glm::vec3 max;
    bool contains(const glm::vec3& point) const;
};
// The exit room's floor area behind the door, up to 1.5 m above the floor (metres).
inline constexpr ExitArea exitArea{{1.0f, 0.0f, 25.0f}, {5.0f, 1.5f, 28.0f}};

// Seconds left on the clock after `elapsedSeconds`; never below 0.
float timeLeft(float elapsedSeconds);

// Rewrites the countdown line in place ("Time left: MM:SS" and a carriage return, no line feed) and
// sets gameLost once no time is left (on every call from then on).
void runCountdown(float elapsedSeconds, std::ostream& out);

// True when `playerPos` is in a pit: the caller must put the player back at startPosition. The reset
// message is printed then, and a held key is lost.
bool checkTrap(const glm::vec3& playerPos, std::ostream& out);

// Sets gameWon and prints the congratulations the first time `playerPos` is inside the exit area;
// the countdown and gameLost play no part.
void checkExit(const glm::vec3& playerPos, std::ostream& out);
