#pragma once

#include "game/FrameInput.h"
#include "game/GameEvent.h"
#include "game/Replay.h"

#include <cstddef>

class GameSession;

// Records one run as it is played: every pass the session ran (its input and pass time, as given), a
// check of the session's state every kCheckEvery passes, and the milestones' times from the events.
//
// A pass costs no allocation up to kReservedPasses (ten minutes at 60 passes per second, reserved when
// a run starts; a longer run grows the list) and nothing at all beyond ReplayCodec::kMaxPasses, where
// the recording stops: its replay ends there. Pure logic: no files, no window.
class RunRecording {
  public:
    static constexpr int kCheckEvery = 30;
    static constexpr std::size_t kReservedPasses = 36000;

    // An empty recording of a run that starts with `setup`.
    explicit RunRecording(const SessionSetup& setup);

    // Starts over for a new run (the reserved room is kept).
    void restart(const SessionSetup& setup);

    // After `session` ran a pass of `passTime` seconds with `input`, which gave `events`. A refused
    // pass (GameSession::refusal()) changed nothing and is not recorded.
    void record(const FrameInput& input, float passTime, const GameSession& session,
                const GameEvents& events);

    // Adds the check of the last pass when the last check is older, so that a replay compares its end
    // too. Call before saving; recording may go on after it.
    void close(const GameSession& session);

    const Replay& replay() const { return run; }
    bool empty() const { return run.passes.empty(); }

  private:
    void check(const GameSession& session);

    Replay run;
};
