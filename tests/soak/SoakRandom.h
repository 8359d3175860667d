#pragma once

#include <cstdint>

// The soak's own random numbers: SplitMix64, so that one number names a whole run on every machine
// and compiler (the standard library's distributions differ between implementations). Plain value
// type; copying it forks the sequence.
class SoakRandom {
  public:
    explicit SoakRandom(std::uint64_t start) : state(start) {}

    std::uint64_t next();
    // Uniform in [low, high).
    float uniform(float low, float high);
    // Between low and high on a logarithmic scale (0 < low < high): as many draws between 1/240 and 1/120
    // as between 1/10 and 1/5.
    float logUniform(float low, float high);
    // 0 .. count - 1 (count > 0).
    int below(int count);
    // True with probability `p`.
    bool chance(float p);

  private:
    std::uint64_t state;
};
