#pragma once

#include "game/FrameInput.h"
#include "game/GameState.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>

class FrameProfiler;
class GameSession;

// A tool's hand on the frame loop (the frame benchmark): called at the start of every pass, after the
// events, before the session's update, with the pass number counted from 0 and the input the window
// gathered for the pass. It may place the player (GameSession::placePlayer) and change the input (aim
// the view with FrameInput::aim). Returning false ends the run as closing the window would.
using PassScript = std::function<bool(int pass, GameSession& session, FrameInput& input)>;

// What a test or tool may fix in advance that a normal run leaves to the game: game-state flags
// already set, where the player starts, which of the four key spots is used, the random numbers and
// the clock (so that a frame can be repeated exactly), and for the frame benchmark a script for each
// pass and a profiler. Players never see
// these; the game's own entry point passes none.
struct LaunchOverrides {
    GameState flags;                        // as if the rules had set them (the key spot is not used)
    std::optional<glm::vec3> playerStart;   // capsule centre, metres (the eye is 1 m above it)
    std::optional<int> keySpawn;            // index into keySpawnPositions
    std::optional<unsigned int> randomSeed; // instead of the time: the key spot and the particles repeat
    std::optional<double> clockAtFirstPass; // seconds on the GLFW clock when the frame loop starts
    PassScript passScript;
    FrameProfiler* profiler = nullptr; // not owned; times the scene, particles and overlay of each pass
    bool keepsBestTime = true;         // false: a win (a tool carrying the player out) is not recorded
    // The frame benchmark's comparison: false draws no text over the game; true draws all of it (the
    // clock, the hint, the captions and the frame rate) whatever the settings say.
    std::optional<bool> hudText;

    // Sets `flags` from a list such as "key,open" (key, won, lost, open; "none" sets nothing). Returns
    // the first name it does not know, or "" when it knew them all.
    std::string setFlags(const std::string& list);
};

// The game's entry function: start-up, the frame loop, shutdown. Owns every object of the run.
// Returns the process exit code: 0 after the loop ended normally (window closed, or the one frame of
// a headless run with its screenshot saved), 1 after a start-up failure (reported on the console after
// a one-character wait) or when a headless run could not save its screenshot (reported on one line;
// the run still shuts down in order).
int runApplication(int argc, char** argv, const LaunchOverrides& overrides = {});
