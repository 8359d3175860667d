#pragma once

#include <cstdint>

// The game's own random numbers: a small permuted congruential generator (PCG32, XSH RR), fully
// defined by the number it starts from, so that the same start gives the same numbers on every
// compiler, library and machine. A session draws its fountain from one; the window draws the key
// spot of each game from another. The C library's rand() is used nowhere: it is shared by the whole
// process and its sequence differs between libraries.
//
// Copyable: a copy goes on with the same numbers as the original.
class GameRandom {
  public:
    explicit GameRandom(std::uint64_t start);

    // 32 evenly distributed bits.
    std::uint32_t next();
    // A whole number in [0, count) for count >= 1 (0 for count 0). The bias of the modulo is below
    // count / 2^32, far too small to see for the small counts the game draws.
    std::uint32_t below(std::uint32_t count);
    // 64 bits, for starting another generator from this one.
    std::uint64_t next64();
    // Where the generator stands: two generators with the same state go on with the same numbers.
    std::uint64_t generatorState() const { return state; }

  private:
    std::uint64_t state = 0;
};
