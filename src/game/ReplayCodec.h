#pragma once

#include "game/FrameInput.h"
#include "game/Replay.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The replay file's bytes, written and read by pure functions. The format is this game's own, all of
// it little-endian:
//
//   "VEXARPLY", version (u16)
//   the setup: key spot (u8), start (3 f32), flags (u8), field of view, near, far (f32), view width and
//     height (u32), yaw, pitch, clock start (f32), video frames and frames per second (u32), countdown
//     (u8), the random numbers' start (u64)
//   the marks: which are present (u8), then each present one's seconds (f32)
//   the checks: count (varint), then each: passes since the previous check (varint), digest (u64),
//     position (3 f32), seconds played (f32)
//   the passes: count (varint), then each: a flags byte saying which fields follow (walk changed, jump
//     held, clicks, look across, turn changed, aim, pass time changed, look up or down), and those
//     fields
//
// A pass costs one byte when nothing changed, a few more when something did: a number that is a whole
// multiple of its field's step (what the window gives after quantise()) is a varint of the steps, any
// other number the four raw bytes of its float. Either way the number read back is bit for bit the
// number written.
class ReplayCodec {
  public:
    static constexpr std::uint16_t kVersion = 1;
    // The largest file read: a run at 60 passes per second for an hour takes about a tenth of it.
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    // Passes and checks in one replay at most: an hour at 290 passes per second; a recording stops
    // there. A file claiming more is refused before anything is made for them.
    static constexpr std::uint32_t kMaxPasses = 1u << 20;
    // Limits of one pass that no player reaches and a hostile file would use to stall a replay.
    static constexpr int kMaxClicks = 64;
    static constexpr float kMaxPassTime = 60.0f; // seconds
    // All passes together: a game in the window lasts five minutes and its recording ends with it.
    static constexpr double kMaxPlayed = 3600.0; // seconds
    static constexpr float kMaxTurn = 1.0e5f;    // degrees (look, per pass) or degrees per second (turn)

    // The steps the window's numbers are rounded to (quantise()): degrees of the view, seconds of a pass.
    static constexpr float kLookStep = 1.0f / 256.0f;
    static constexpr float kTimeStepsPerSecond = 10000.0f;

    static std::string encode(const Replay& replay);

    // Reads `bytes` into `replay`. Returns "" when they are a whole replay of this version whose
    // setup lies in the level and whose passes and checks are ones a session can run; otherwise what
    // is wrong, as a phrase ("it is cut short", "pass 12: the pass time is not a number"), and
    // `replay` is left as it was. Never reads past `bytes`; allocates no more than the bytes can hold.
    static std::string decode(const std::string& bytes, Replay& replay);

    // Rounds the window's mouse look to kLookStep, which the file stores in two bytes a number.
    // `carry` (degrees, kept by the caller from pass to pass) takes what the rounding left out and
    // hands it to the next pass, so the view turns as far as the mouse moved, however slowly.
    static void quantise(FrameInput& input, glm::vec2& carry);
    // Rounds a pass time (seconds, positive) to 1 / kTimeStepsPerSecond, never below one step.
    static float quantisePassTime(float seconds);
};
