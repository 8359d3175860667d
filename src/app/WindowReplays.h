#pragma once

#include "game/FrameInput.h"
#include "game/GameEvent.h"
#include "game/GhostTrack.h"
#include "game/Replay.h"
#include "game/ReplayPlayer.h"
#include "game/RunRecording.h"
#include "scene/HudText.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class GameSession;

// The window's side of replays, pass by pass. In play it records every game (the window's mouse look
// and pass times rounded as the file stores them, before the session sees them) and saves it as
// last.replay when the game ends, a new game starts or the window closes, and as best.replay when its
// win set a new best time; and it races the player against the best run: the ghost's place and, at
// the door and the exit, the splits. Playing a replay (`vexa --replay FILE`) it hands the session the
// recorded passes instead of the player's, one a frame (four while the fast key is held), compares
// every check, stops at the first that differs or at the end, and says so on the console and the
// screen. Files are written through ReplayFile (temporary file and rename); a failure is one console
// line and the game goes on.
//
// Pure logic apart from the files: no GL, no window.
class WindowReplays {
  public:
    static constexpr int kFastPasses = 4;

    struct Options {
        bool record = true; // record and save the games (false: a tool moves the player, a headless frame)
        bool ghost = true;  // race the best run (hud.ini's ghost)
    };

    // Records the window's games (and races the best run, as `options` say).
    explicit WindowReplays(const Options& options);
    // Plays `replay`, read from the file named `name`; nothing is recorded and there is no ghost.
    WindowReplays(Replay replay, std::string name);

    bool replaying() const { return player.has_value(); }

    // A session starts its first pass: its recording starts, and the best run is read for the ghost (a
    // best run that cannot be read is named once on `console`; none at all says nothing).
    void begin(const GameSession& session, std::ostream& console);

    // The ghost switched on or off from now on (the options screen), in a run that records its games:
    // a replay or a tool's run races none.
    void setGhost(bool on, std::ostream& console);

    // Passes this frame: one; while replaying kFastPasses while `fast` is held, none once it is over.
    int passesThisFrame(bool fast) const;

    // The pass's input and time as the session gets them: the window's, rounded as the file stores
    // them; while replaying, the recorded pass's.
    void preparePass(FrameInput& input, float& passTime);

    // After the session ran the pass with `input` and `passTime`, which gave `events`. Returns the
    // lines the window shows, each printed on `console` too: the splits against the best run, and while
    // replaying how it ended or where it stopped matching.
    std::vector<std::string> afterPass(const FrameInput& input, float passTime, const GameSession& session,
                                       const GameEvents& events, std::ostream& console);

    // The game just won set a new best time: its recording becomes best.replay.
    void keepAsBest(std::ostream& console);

    // The game in `session` ends without being over (a new game, the window closing): its recording
    // is saved as last.replay unless it was already.
    void endGame(const GameSession& session, std::ostream& console);

    // Where the ghost stands after `played` seconds of the player's game; empty when there is none.
    std::optional<glm::vec3> ghostAt(float played) const;

    // While replaying: "REPLAY" on the screen, the line of a check that did not match kept in view,
    // and on the end screen only Escape to go on (a replay plays no new game).
    void decorate(HudFrame& frame) const;

    // "Door: −0:12 on the best run" and the like: `place` and the split of `played` against `best`.
    static std::string splitLine(const char* place, float played, float best);

  private:
    // The best run, read afresh when the ghost is on (a win may have replaced it).
    void readGhost(std::ostream& console);
    void save(const std::filesystem::path& file, std::ostream& console);

    Options options;
    RunRecording recording;
    bool recordingGame = false; // from a game's first pass to its end
    bool unsaved = false;       // the recording holds passes not saved yet
    glm::vec2 lookCarry{0.0f};
    std::optional<GhostTrack> ghost;
    std::string ghostProblem; // what was wrong with the best run when it was last read

    std::optional<ReplayPlayer> player;
    std::string replayName;
    bool endSaid = false;
};
