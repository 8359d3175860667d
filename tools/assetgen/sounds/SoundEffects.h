#pragma once

#include "game/SoundCues.h"
#include "sounds/SoundSynth.h"

#include <filesystem>

// The game's sounds, synthesised from noise, filters, envelopes and simple oscillators: every Sound
// the game plays, under the file name the game reads it from (assets/sounds/<soundFile>), mono at
// SoundSynth::kRate. Loops (lava, TV, fountain, drone, grinding door) are periodic: their last sample
// flows into the first. One-shots start and end at silence. Peaks: one-shots 3 to 6 dB below full
// scale, loops lower still, so that the loops sit under what happens.
class SoundEffects {
  public:
    static SoundSynth::Signal make(Sound sound);
    // Writes every sound into `soundsDir` (created if needed). False after printing what failed.
    static bool generate(const std::filesystem::path& soundsDir);
};
