#pragma once

#include "game/Replay.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

// Where a recorded run's player was at each moment, for the ghost that races the player: the checks'
// places against their seconds played, from the run's start, linearly between two checks. No
// simulation: a ghost needs none. A jump between two checks faster than anyone runs or falls (a trap
// putting the player back at the start) is not drawn as a slide through the walls: the ghost stays
// until the later check's time and appears there. Also the run's split times and how a player's times
// compare with them. Pure logic.
class GhostTrack {
  public:
    // Metres per second no player covers: walking at 10 m/s, a jump's or a fall's few metres a second.
    static constexpr float kTeleportSpeed = 20.0f;

    explicit GhostTrack(const Replay& run);

    // The recorded player's capsule centre (world space, metres) at `played` seconds; after the run's
    // last check, where the run ended. Empty for a run without a single check.
    std::optional<glm::vec3> at(float played) const;

    const ReplayMarks& marks() const { return splits; }

    // How the player's `played` seconds compare with the ghost's `best` at the same place: "−0:12" when
    // the player is twelve whole seconds ahead (a minus, U+2212, as a racer's split shows), "+0:05"
    // when five behind, "+0:00" when level (to the second).
    static std::string splitText(float played, float best);

  private:
    struct Point {
        float played;
        glm::vec3 position;
    };
    std::vector<Point> points;
    ReplayMarks splits;
};
