#pragma once

#include "game/GameEvent.h"
#include "game/GameState.h"
#include "game/SoundCues.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

// Where a sound is heard from, as a caption says it: "ahead", "behind", "left" or "right" of a
// listener at `listener` (world space, metres) looking along the yaw `yawDegrees` (0 looks along +X,
// 90 along +Z; the right ear points along (-sin yaw, 0, cos yaw), as the sound's listener has it).
// Only the horizontal plane counts: within 45 degrees of the view it is ahead, within 45 degrees of
// straight back behind, else at the side. "" when the source is within half a metre of the listener
// horizontally (above or below it: no side to name).
std::string directionOf(const glm::vec3& listener, float yawDegrees, const glm::vec3& source);

// One caption line for this pass: `key` names the sound (a later caption of the same sound refreshes
// the line, see MessageQueue), `text` is what the player reads, e.g. "[lava bubbling, left]".
struct Caption {
    std::string key;
    std::string text;
};

// The captions of what a player hears in a pass: one for each one-shot sound the pass starts (the
// same choice SoundCues makes: footsteps, jumps, landings, the key's chime, the door, the crate, the
// trap, the clock's ticks, the win and the loss), and one for each placed loop within hearing (the
// nearest lava pool, the TV, the fountain, the grinding door) every pass it is heard. Sounds placed
// in the world say where they are from the listener. Pure logic, no audio device: captions work
// with the sound off too.
class SoundCaptions {
  public:
    // Metres (horizontal) within which a loop is captioned: where it is clearly heard over the drone.
    static constexpr float kLavaHeard = 6.0f;
    static constexpr float kTvHeard = 5.0f;
    static constexpr float kFountainHeard = 4.0f;

    // `secondsLeft`: the countdown after the pass; `listener` and `yawDegrees`: the eye after it.
    // Valid until the next call.
    const std::vector<Caption>& pass(const GameEvents& events, const GameState& state, float secondsLeft,
                                     const glm::vec3& listener, float yawDegrees);

    // A new run: footsteps and the clock start over.
    void restart() { cues.restart(); }

  private:
    SoundCues cues;
    std::vector<Caption> captions;
};
