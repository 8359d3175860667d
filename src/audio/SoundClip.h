#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded sound: mono 16-bit samples at `sampleRate` samples per second, ready for an OpenAL buffer.
// Plain data; an empty clip (no samples) is what a failed load leaves and plays as silence.
struct SoundClip {
    std::vector<std::int16_t> samples;
    int sampleRate = 0; // Hz; 0 when empty

    bool empty() const { return samples.empty(); }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
    std::size_t bytes() const { return samples.size() * sizeof(std::int16_t); }
};
