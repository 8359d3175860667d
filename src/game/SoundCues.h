#pragma once

#include "game/CountdownTick.h"
#include "game/FootstepCadence.h"
#include "game/GameEvent.h"
#include "game/GameState.h"

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <vector>

// Every sound of the game. The first five loop for as long as they are heard; the rest play once.
enum class Sound {
    Lava,         // bubbling, at each pool
    Tv,           // a synth loop at the TV
    Fountain,     // splashing, at the particle fountain
    Ambient,      // the quiet drone under everything
    DoorGrinding, // stone on stone while the door sinks
    Footstep,
    Jump,
    Landing,
    Key,        // the key is collected
    DoorLocked, // the door refuses without the key
    DoorDown,   // the door has sunk
    Crate,      // the crate is pushed
    Trap,       // the lava takes the player
    Tick,       // the clock in the last ten seconds
    Win,
    Lose,
};
inline constexpr std::size_t kSoundCount = 16;

// The file each sound is read from, under assets/sounds/.
const char* soundFile(Sound sound);

// One sound to start in this pass.
struct SoundCue {
    Sound sound;
    // True: carried with the listener, `position` an offset in the listener's frame (x right, y up,
    // -z ahead): the player's own sounds, the clock and the stings. False: `position` is in the world.
    bool atListener = true;
    glm::vec3 position{0.0f}; // metres
    float gain = 1.0f;
    float pitch = 1.0f;
};

// What a pass of the game sounds like, from its events and its state: which one-shots start, where
// and how loud, and whether the door grinds. Pure logic: no audio device, so the mapping is tested
// alone; the game's sound player (GameSounds) plays what it says.
//
// Footsteps follow the ground walked (FootstepCadence), ticks the clock's last ten seconds
// (CountdownTick); the rest answers one event each. A game already won hears no ticks and no lose
// sting when the clock later runs out.
class SoundCues {
  public:
    // The one-shots of a pass, in the order of its events, then the tick. `secondsLeft` is the
    // countdown after the pass (timeLeft(elapsed)). Valid until the next call.
    const std::vector<SoundCue>& pass(const GameEvents& events, const GameState& state, float secondsLeft);

    // Whether the door's grinding loop plays: for exactly as long as the door sinks.
    static bool doorGrinding(const GameState& state) { return state.doorOpening; }

    // A new run: the footsteps and the clock start over.
    void restart();

  private:
    void footstep(std::vector<SoundCue>& out);

    FootstepCadence cadence;
    CountdownTick clock;
    std::size_t steps = 0; // footsteps so far: each takes the next pitch and gain of a short cycle
    std::vector<SoundCue> cues;
};
