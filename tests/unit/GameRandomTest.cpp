// The game's own random numbers: the same start gives the same numbers everywhere (replays and
// recorded runs depend on it, so the first numbers are pinned), different starts differ, and draws
// below a count stay below it and cover it.

#include "game/GameRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(GameRandom, TheSameStartGivesTheSameNumbersOnEveryMachine) {
    GameRandom a(42), b(42), c(43);
    std::vector<std::uint32_t> first;
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        differs = differs || x != c.next();
        if (i < 3)
            first.push_back(x);
    }
    EXPECT_TRUE(differs);
    // Pinned: a change here changes every recorded run.
    GameRandom pinned(42);
    EXPECT_EQ(pinned.next(), 3270867926u);
    EXPECT_EQ(pinned.next(), 1795671209u);
    EXPECT_EQ(pinned.next(), 1924641435u);
    EXPECT_EQ(first, (std::vector<std::uint32_t>{3270867926u, 1795671209u, 1924641435u}));
}

TEST(GameRandom, DrawsBelowACountStayBelowItAndReachEveryValue) {
    GameRandom random(7);
    for (std::uint32_t count : {1u, 3u, 4u, 100u, 1000u}) {
        std::set<std::uint32_t> seen;
        for (int i = 0; i < 20000; ++i) {
            const std::uint32_t x = random.below(count);
            ASSERT_LT(x, count);
            seen.insert(x);
        }
        EXPECT_EQ(seen.size(), count);
    }
    EXPECT_EQ(random.below(0), 0u);
}
