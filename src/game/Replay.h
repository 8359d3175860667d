#pragma once

#include "game/FrameInput.h"
#include "game/GameSession.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

// A recorded run, as plain data: how the session started and every pass it was given, exactly as it
// was given (the input and the pass time, bit for bit), so that a new session from the same setup fed
// the same passes runs the same run. Checks of the session's state along the way tell a replay that
// no longer matches (a game that changed since) from one that does; marks say when the milestones
// happened. ReplayCodec turns it into the file's bytes and back; RunRecording fills one in play.

// One pass as the session ran it.
struct RecordedPass {
    FrameInput input;
    float passTime = 0.0f; // seconds, positive and finite
};

// The session's state after one pass.
struct ReplayCheck {
    std::uint32_t pass = 0;   // passes run so far, counted from 1 (GameSession::passes())
    std::uint64_t digest = 0; // sessionDigest() after that pass
    glm::vec3 position{0.0f}; // the player's capsule centre, world space (metres): the ghost's place
    float played = 0.0f;      // seconds played (GameSession::elapsed()): the ghost's clock
};

// Seconds played when each milestone happened; empty when it did not.
struct ReplayMarks {
    std::optional<float> keyTaken;    // the last time the key was picked up
    std::optional<float> doorOpening; // the click that started the door sinking
    std::optional<float> won;
    std::optional<float> lost;
};

struct Replay {
    SessionSetup setup;
    std::vector<RecordedPass> passes;
    std::vector<ReplayCheck> checks; // in pass order, at most one per pass
    ReplayMarks marks;
};
