#include "game/GameRandom.h"

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kIncrement = 1442695040888963407ull; // odd: the generator's full period
} // namespace

GameRandom::GameRandom(std::uint64_t start) {
    // As PCG starts its generators: one step from zero, the start added, one more step, so that
    // neighbouring starts do not give neighbouring first numbers.
    next();
    state += start;
    next();
}

std::uint32_t GameRandom::next() {
    const std::uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

std::uint32_t GameRandom::below(std::uint32_t count) {
    return count == 0 ? 0 : next() % count;
}

std::uint64_t GameRandom::next64() {
    const std::uint64_t high = next();
    return (high << 32u) | next();
}
