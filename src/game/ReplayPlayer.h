#pragma once

#include "game/GameEvent.h"
#include "game/GameSession.h"
#include "game/LevelBodies.h"
#include "game/Replay.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

// Plays a replay back into a session built from its setup: hands out its passes one at a time and,
// after each, compares the session with the check recorded after that pass. At the first check that
// differs the replay has diverged (a game that changed since it was recorded): it stops there and
// says so on one line. The window feeds the passes to its own session, a frame at a time; play()
// runs one through without a window. Pure logic.
class ReplayPlayer {
  public:
    explicit ReplayPlayer(Replay replay);

    const Replay& replay() const { return recorded; }
    // No pass left to run: every pass ran, or the replay diverged.
    bool finished() const { return next >= recorded.passes.size() || diverged; }
    bool matches() const { return !diverged; }
    // The pass to run now; only while not finished().
    const RecordedPass& nextPass() const { return recorded.passes[next]; }
    // After the session ran nextPass(): moves on to the next pass and compares the check recorded after
    // this one, if there is one. False when the session differs from it; then mismatch() says where.
    bool passed(const GameSession& session);
    // Passes run so far, and the checks that matched.
    std::size_t passesRun() const { return next; }
    std::size_t checksMatched() const { return matched; }
    // "This replay was recorded by another version of the game: ..." once it diverged, else "".
    const std::string& mismatch() const { return mismatchLine; }

    // A whole replay run without a window, as fast as it goes.
    struct Run {
        std::unique_ptr<GameSession> session; // as the last pass run left it
        GameEvents events;                    // every pass's events, in order
        bool matched = false;                 // every check matched
        std::size_t checks = 0;               // checks that matched
        std::string mismatch;                 // the line, when one did not
    };
    // A hook between the replay and the session, for tests that change what a pass runs with.
    using Tamper = std::function<void(std::size_t pass, FrameInput& input, float& passTime)>;
    // Builds the session from the replay's setup on `meshes` (its console lines go to `console`) and
    // runs the passes until the end or the first mismatch.
    static Run play(const LevelMeshes& meshes, const Replay& replay, std::ostream& console,
                    const Tamper& tamper = {});

    // "m:ss" of the whole seconds in `seconds` (0:42).
    static std::string playedText(float seconds);

  private:
    Replay recorded;
    std::size_t next = 0;
    std::size_t nextCheck = 0;
    std::size_t matched = 0;
    bool diverged = false;
    std::string mismatchLine;
};
