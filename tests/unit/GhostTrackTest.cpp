// The ghost's place at each moment of the best run, from the run's checks, and the splits it shows.

#include "game/GhostTrack.h"

#include <gtest/gtest.h>

namespace {

Replay runThrough(std::initializer_list<std::pair<float, glm::vec3>> checks) {
    Replay run;
    run.setup.playerStart = {-19.5f, 2.0f, 0.0f};
    std::uint32_t pass = 0;
    for (const auto& [played, position] : checks)
        run.checks.push_back({pass += 30, 0u, position, played});
    return run;
}

} // namespace

TEST(GhostTrack, FollowsTheChecksFromTheStartAndAppearsWhereATrapPutThePlayer) {
    const glm::vec3 start(-19.5f, 2.0f, 0.0f);
    const glm::vec3 a(-19.5f, 0.76f, 0.0f);
    const glm::vec3 b(-14.5f, 0.76f, 0.0f);
    const glm::vec3 pit(-6.9f, -1.2f, 6.0f);
    const glm::vec3 back(-19.5f, 1.0f, 0.0f);
    const GhostTrack track(runThrough({{0.5f, a}, {1.0f, b}, {1.5f, pit}, {2.0f, back}, {2.0f, a}}));
    struct Case {
        float played;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {-1.0f, start},
        {0.0f, start},
        {0.25f, glm::mix(start, a, 0.5f)},
        {0.5f, a},
        {0.9f, glm::mix(a, b, 0.8f)},
        {1.25f, glm::mix(b, pit, 0.5f)},
        // From the pit to the start in half a second: no walk, the ghost waits and appears there.
        {1.99f, pit},
        // The last check at the same time counts, and the ghost stays where the run ended.
        {2.0f, a},
        {500.0f, a},
    };
    for (const Case& c : cases) {
        const std::optional<glm::vec3> at = track.at(c.played);
        ASSERT_TRUE(at) << c.played;
        EXPECT_NEAR(glm::distance(*at, c.expected), 0.0f, 1e-5f) << c.played;
    }
    EXPECT_FALSE(GhostTrack(runThrough({})).at(1.0f)) << "a run without checks has no ghost";
}

TEST(GhostTrack, SplitsAreMinusWhenAheadOfTheBestRun) {
    struct Case {
        float played, best;
        const char* text;
    };
    const Case cases[] = {
        {40.0f, 52.0f, "\u22120:12"}, {57.2f, 52.0f, "+0:05"},  {52.3f, 52.0f, "+0:00"},
        {20.0f, 95.0f, "\u22121:15"}, {190.0f, 60.0f, "+2:10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GhostTrack::splitText(c.played, c.best), c.text) << c.played << " vs " << c.best;
}
