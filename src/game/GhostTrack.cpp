/*
 * Turns a replay into time-ordered points starting at the run's start position at 0 seconds.
 * Positions are answered by binary search and straight-line interpolation, and split differences
 * are formatted as minutes and seconds.
 */
#include "game/GhostTrack.h"

#include <algorithm>
#include <cmath>

// With no checks, `points` stays empty and at() returns nothing.
GhostTrack::GhostTrack(const Replay& run) : splits(run.marks) {
    if (run.checks.empty())
        return;
    points.reserve(run.checks.size() + 1);
    points.push_back({0.0f, run.setup.playerStart});
    for (const ReplayCheck& check : run.checks)
        // Seconds played stand after the end: a later check at the same time adds nothing.
        if (check.played > points.back().played)
            points.push_back({check.played, check.position});
        else
            points.back().position = check.position;
}

std::optional<glm::vec3> GhostTrack::at(float played) const {
    if (points.empty())
        return std::nullopt;
    // This finds the first point strictly later than `played`.
    const auto later = std::upper_bound(points.begin(), points.end(), played,
                                        [](float t, const Point& point) { return t < point.played; });
    if (later == points.begin())
        return points.front().position;
    if (later == points.end())
        return points.back().position;
    const Point& from = later[-1];
    const Point& to = *later;
    const float span = to.played - from.played;
    // Over 1 second, 30 metres exceeds 20 m/s, so the ghost waits at `from` and jumps at `to`'s
    // time.
    if (glm::distance(from.position, to.position) > kTeleportSpeed * span)
        return from.position;
    return glm::mix(from.position, to.position, (played - from.played) / span);
}

std::string GhostTrack::splitText(float played, float best) {
    // Rounding the difference makes, for example, 65.4 against 77.6 give −12, which prints
    // "−0:12". A difference of −0.4 rounds to 0, which prints "+0:00".
    const long long seconds = std::llround(static_cast<double>(played) - static_cast<double>(best));
    const long long whole = std::llabs(seconds);
    const long long rest = whole % 60;
    return std::string(seconds < 0 ? "\u2212" : "+") + std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") +
           std::to_string(rest);
}
