#pragma once

#include "game/LevelBodies.h"
#include "game/ReplayPlayer.h"

#include <iosfwd>
#include <string>

// `vexa --run_headless --replay FILE`: a replay run through without a window, as fast as it goes, on
// the level's collision meshes (imported from the game's models, no GL). Prints how the run ended and
// whether every check matched:
//
//   Replay 'FILE': won, 53.117 s played, key taken, door open.
//   All 112 checks matched.
//
// or, instead of the second line, the line of the first check that did not match.
class HeadlessReplay {
  public:
    // Returns the exit code: 0 when every check matched, 1 when one did not, the file is not a replay
    // (one line naming it and what is wrong) or the level cannot be loaded. The file is only read.
    static int run(const std::string& argument, std::ostream& out);

    // The end line for a run that ended in `session` after replaying `file`.
    static std::string endText(const std::string& file, const GameSession& session);

    // The level's collision meshes from the game's models; empty (after one line on `out`) when one
    // cannot be read.
    static LevelMeshes loadLevel(std::ostream& out);
};
