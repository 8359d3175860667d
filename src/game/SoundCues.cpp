#include "game/SoundCues.h"

#include <algorithm>

namespace {

// Where the player's own sounds come from, relative to the eye: the feet 1.75 m below it.
const glm::vec3 kFeet(0.0f, -1.75f, 0.0f);
const glm::vec3 kBody(0.0f, -0.8f, 0.0f);

// Footsteps vary a little, so that a long walk does not drone the same sample: a short cycle of
// pitches and gains, fixed so that runs sound alike.
constexpr std::array<float, 5> kStepPitch{1.0f, 0.92f, 1.06f, 0.96f, 1.03f};
constexpr std::array<float, 3> kStepGain{0.6f, 0.52f, 0.56f};

// A landing is as loud as the fall was fast: a drop from a step is barely heard, from a jump
// (about 10 m/s) fully. Below kQuietLanding nothing is heard.
constexpr float kQuietLanding = 2.0f; // m/s
constexpr float kFullLanding = 10.0f; // m/s

} // namespace

const char* soundFile(Sound sound) {
    static constexpr std::array<const char*, kSoundCount> files{
        "lava.ogg", "tv.ogg",      "fountain.ogg", "ambient.ogg",     "door_grinding.ogg", "footstep.wav",
        "jump.ogg", "landing.ogg", "key.ogg",      "door_locked.ogg", "door_down.ogg",     "crate.ogg",
        "trap.ogg", "tick.wav",    "win.ogg",      "lose.ogg",
    };
    return files.at(static_cast<std::size_t>(sound));
}

void SoundCues::footstep(std::vector<SoundCue>& out) {
    out.push_back({Sound::Footstep, true, kFeet, kStepGain[steps % kStepGain.size()],
                   kStepPitch[steps % kStepPitch.size()]});
    ++steps;
}

const std::vector<SoundCue>& SoundCues::pass(const GameEvents& events, const GameState& state,
                                             float secondsLeft) {
    cues.clear();
    bool walked = false;
    bool landed = false;
    for (const GameEvent& event : events) {
        switch (event.type) {
        case GameEventType::Walked:
            walked = true;
            if (cadence.walked(event.amount))
                footstep(cues);
            break;
        case GameEventType::Jumped:
            cues.push_back({Sound::Jump, true, kBody, 0.6f});
            break;
        case GameEventType::Landed:
            landed = true;
            if (event.amount >= kQuietLanding)
                cues.push_back(
                    {Sound::Landing, true, kFeet, std::clamp(event.amount / kFullLanding, 0.35f, 1.0f)});
            break;
        case GameEventType::KeyCollected:
            cues.push_back({Sound::Key, true, glm::vec3(0.0f), 0.9f});
            break;
        case GameEventType::DoorRefused:
            cues.push_back({Sound::DoorLocked, false, event.position, 1.0f});
            break;
        case GameEventType::DoorOpened:
            cues.push_back({Sound::DoorDown, false, event.position, 1.0f});
            break;
        case GameEventType::CratePushed:
            cues.push_back({Sound::Crate, false, event.position, 1.0f});
            break;
        case GameEventType::TrapReset:
            cues.push_back({Sound::Trap, true, glm::vec3(0.0f), 0.9f});
            break;
        case GameEventType::Won:
            cues.push_back({Sound::Win, true, glm::vec3(0.0f), 0.9f});
            break;
        case GameEventType::Lost:
            if (!state.gameWon)
                cues.push_back({Sound::Lose, true, glm::vec3(0.0f), 0.9f});
            break;
        case GameEventType::DoorOpening: // heard as the grinding loop, for as long as the door sinks
        case GameEventType::KeyLost:     // the trap's hiss says it
            break;
        }
    }
    if (landed)
        cadence.landed();
    else if (!walked)
        cadence.stopped();

    const bool ticking = clock.pass(secondsLeft);
    if (ticking && !state.gameWon && !state.gameLost)
        cues.push_back({Sound::Tick, true, glm::vec3(0.0f), 0.7f});
    return cues;
}

void SoundCues::restart() {
    cadence = FootstepCadence();
    clock = CountdownTick();
    steps = 0;
}
