#pragma once

#include "sounds/SoundSynth.h"

#include <cstdint>
#include <filesystem>

// Writes generated sounds: mono, SoundSynth::kRate, rounded to 16 bits. Both formats are
// byte-for-byte the same on every run: WAV through libsndfile (PCM without time stamps), Ogg Vorbis
// through libvorbis itself with a fixed stream number (libsndfile would pick it at random). The
// extension of `path` picks the format: ".wav" or ".ogg". Returns false (after printing what failed)
// when the file cannot be written or the extension is neither.
class SoundFileWriter {
  public:
    static bool write(const std::filesystem::path& path, const SoundSynth::Signal& signal);

  private:
    static bool writeWav(const std::filesystem::path& path, const SoundSynth::Signal& signal);
    static bool writeOgg(const std::filesystem::path& path, const SoundSynth::Signal& signal);
};
