/*
 * Every draw is built on `next`, which advances and mixes the 64-bit state, and each call takes
 * exactly one step of it.
 */
#include "SoakRandom.h"

#include <algorithm>
#include <cmath>

std::uint64_t SoakRandom::next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float SoakRandom::uniform(float low, float high) {
    // 24 random bits: every float in [0, 1) this can give is exact.
    const float unit = static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
    const float value = low + (high - low) * unit;
    // The sum can round up to `high`; such values return `low`, which keeps the result in [low,
    // high).
    return value < high ? value : low;
}

float SoakRandom::logUniform(float low, float high) {
    return std::clamp(std::exp(uniform(std::log(low), std::log(high))), low, high);
}

int SoakRandom::below(int count) {
    return static_cast<int>(next() % static_cast<std::uint64_t>(count));
}

bool SoakRandom::chance(float p) {
    return uniform(0.0f, 1.0f) < p;
}
