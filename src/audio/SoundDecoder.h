#pragma once

#include "audio/SoundClip.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reads WAV (the plain and the extensible format, any encoding libsndfile decodes) and Ogg Vorbis
// sound files with libsndfile, from memory, and mixes them down to mono 16-bit, each sample the mean
// of its channels (every sound of the game is placed in the world, and OpenAL places only mono sounds).
//
// Guarantees, whatever the bytes: either an empty clip and a short reason in `error`, or a clip of at
// least one sample at a rate in [kMinRate, kMaxRate], at most kMaxSeconds long, with `error` empty.
// A file is refused when it is not WAV or Ogg Vorbis, has no channels or more than kMaxChannels,
// declares a rate outside the range or a length beyond kMaxSeconds, or ends before the samples it
// declares. Memory grows with the samples actually decoded, never with a length a header claims.
// Needs no audio device: it is tested and fuzzed alone.
class SoundDecoder {
  public:
    static constexpr int kMaxChannels = 8;
    static constexpr int kMinRate = 8000;   // Hz
    static constexpr int kMaxRate = 192000; // Hz
    static constexpr double kMaxSeconds = 30.0;

    static SoundClip decode(const std::uint8_t* data, std::size_t size, std::string& error);

    // Reads the whole file at `path` (at most kMaxFileBytes) and decodes it; a file that cannot be
    // read gives an empty clip and the reason.
    static SoundClip load(const std::string& path, std::string& error);
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
};
