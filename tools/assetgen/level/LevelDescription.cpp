/*
 * Parses the line-based level text into a LevelDescription, checking each statement against a
 * table of argument counts and once/required flags, then storing floors, walls, pools, keys and
 * single props from its numbers. Each line loses its # comment, its first word picks the rule, and
 * numbers are read until the first non-number. The helpers turn numbers into rectangles and check
 * that sizes, positions and covered ground stay inside the world square. The first problem ends
 * parsing with a message naming the line, and a final pass demands every required statement.
 */
#include "level/LevelDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

// Example: with lavaSize (4, 2), an unrotated pool at x 10, z 5 covers x 8..12 and z 4..6;
// rotated, it covers x 9..11 and z 3..7.
LevelDescription::Rect LevelDescription::poolFootprint(const Pool& pool) const {
    // Turning the lava model 90 degrees about +y swaps the extents of its footprint.
    const glm::vec2 half = (pool.rotated ? glm::vec2(lavaSize.y, lavaSize.x) : lavaSize) * 0.5f;
    return Rect{pool.position.x - half.x, pool.position.z - half.y, pool.position.x + half.x,
                pool.position.z + half.y};
}

namespace {

struct Statement {
    int minArgs;
    int maxArgs;
    bool once;     // may appear at most once
    bool required; // must appear
};

// Statement name -> number arguments it takes (pool takes one optional word, handled separately).
const std::map<std::string, Statement>& statements() {
    // min and max are equal in every entry, and the pool's optional "rotated" word is not counted
    // among its numbers.
    static const std::map<std::string, Statement> table = {
        {"floor", {4, 4, false, true}},     {"wall", {4, 4, false, false}},     {"pool", {2, 2, false, true}},
        {"lava_size", {2, 2, true, false}}, {"pit_depth", {1, 1, true, false}}, {"door", {5, 5, true, true}},
        {"crate", {6, 6, true, true}},      {"tv", {5, 5, true, true}},         {"start", {3, 3, true, true}},
        {"reset", {3, 3, true, true}},      {"key", {2, 2, false, true}},       {"exit", {4, 4, true, true}},
        {"fountain", {3, 3, true, true}},
    };
    return table;
}

bool parseNumber(const std::string& word, float& value) {
    const char* begin = word.c_str();
    char* end = nullptr;
    value = std::strtof(begin, &end);
    // The whole word must be a number, so "2m" fails; "inf" and "nan" parse but are rejected as
    // not finite.
    return end != begin && *end == '\0' && std::isfinite(value);
}

bool insideWorld(float x, float z) {
    const float h = LevelDescription::worldHalfSize;
    return x >= -h && x <= h && z >= -h && z <= h;
}

bool makeRect(const std::vector<float>& a, LevelDescription::Rect& rect, std::string& problem) {
    // Corners may be given in any order: "floor 5 0 -5 10" becomes x -5..5 and z 0..10.
    rect = LevelDescription::Rect{std::fmin(a[0], a[2]), std::fmin(a[1], a[3]), std::fmax(a[0], a[2]),
                                  std::fmax(a[1], a[3])};
    // Two equal x or z values give zero area and are refused.
    if (rect.x1 - rect.x0 <= 0.0f || rect.z1 - rect.z0 <= 0.0f) {
        problem = "the rectangle has no area";
        return false;
    }
    // The rectangle is axis-aligned, so checking its two opposite corners covers all of it.
    if (!insideWorld(rect.x0, rect.z0) || !insideWorld(rect.x1, rect.z1)) {
        problem = "the rectangle leaves the world square of +-32 m";
        return false;
    }
    return true;
}

// Every length a statement gives (metres, full sizes rather than half extents) must fit the map: the
// map, the models and the lightmap are drawn cell by cell and pixel by pixel over these lengths.
bool sizesFit(const std::string& name, const std::vector<float>& a) {
    // The crate's half extents and the fountain's spread are doubled so that every size is
    // compared as a full length against the world's width.
    const float limit = 2.0f * LevelDescription::worldHalfSize;
    std::vector<float> sizes;
    if (name == "lava_size") {
        sizes = {a[0], a[1]};
    } else if (name == "pit_depth") {
        sizes = {a[0]};
    } else if (name == "door" || name == "tv") {
        sizes = {a[3], a[4]};
    } else if (name == "crate") {
        sizes = {2.0f * a[3], 2.0f * a[4], 2.0f * a[5]};
    } else if (name == "fountain") {
        sizes = {2.0f * std::fabs(a[2])};
    }
    return std::all_of(sizes.begin(), sizes.end(), [&](float size) { return size <= limit; });
}

// The ground-plane area a prop covers around its position; false for statements without one.
bool groundArea(const std::string& name, const std::vector<float>& a, LevelDescription::Rect& area) {
    if (name == "door") {
        // Door sizes are read here as a[3] across x and a[4] along z, centred on the position.
        area = {a[0] - 0.5f * a[3], a[2] - 0.5f * a[4], a[0] + 0.5f * a[3], a[2] + 0.5f * a[4]};
    } else if (name == "crate") {
        area = {a[0] - a[3], a[2] - a[5], a[0] + a[3], a[2] + a[5]};
    } else if (name == "tv") {
        area = {a[0], a[2] - 0.5f * a[3], a[0], a[2] + 0.5f * a[3]}; // the screen lies in x = const
    } else if (name == "fountain") {
        const float spread = std::fabs(a[2]);
        // The fountain is given as x z spread, so a[1] is z here, unlike the other props.
        area = {a[0] - spread, a[1] - spread, a[0] + spread, a[1] + spread};
    } else {
        return false;
    }
    return true;
}

} // namespace

bool LevelDescription::parse(const std::string& text, LevelDescription& out, std::string& error) {
    // Resetting first means an earlier parse leaves nothing behind; on failure, out keeps whatever
    // was read before the bad line.
    out = LevelDescription();
    std::map<std::string, int> seen;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const auto hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string name;
        // Blank and comment-only lines are skipped without counting as statements.
        if (!(words >> name)) {
            continue;
        }
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const auto known = statements().find(name);
        if (known == statements().end()) {
            error = where + "unknown statement \"" + name + "\"";
            return false;
        }
        const Statement& rule = known->second;
        // seen counts statements by name, for the once-only rule here and the required rule at the
        // end.
        if (rule.once && seen[name] > 0) {
            error = where + "\"" + name + "\" may appear only once";
            return false;
        }
        ++seen[name];

        std::vector<float> a;
        std::vector<std::string> rest;
        std::string word;
        while (words >> word) {
            float value = 0.0f;
            // Once a word fails as a number, every later word goes to rest, numbers included, so
            // "pool 1 rotated 2" and "pool rotated 1 2" both fail.
            if (rest.empty() && parseNumber(word, value)) {
                a.push_back(value);
            } else {
                rest.push_back(word);
            }
        }
        // The only word accepted is a single "rotated" after a pool's numbers.
        const bool poolFlag = name == "pool" && rest.size() == 1 && rest[0] == "rotated";
        if (!rest.empty() && !poolFlag) {
            error = where + "\"" + rest[0] + "\" is not a number";
            return false;
        }
        if (static_cast<int>(a.size()) < rule.minArgs || static_cast<int>(a.size()) > rule.maxArgs) {
            error = where + "\"" + name + "\" takes " + std::to_string(rule.minArgs) + " numbers, got " +
                    std::to_string(a.size());
            return false;
        }

        std::string problem;
        if (name == "floor" || name == "wall" || name == "exit") {
            Rect rect;
            if (!makeRect(a, rect, problem)) {
                error = where + problem;
                return false;
            }
            if (name == "floor") {
                out.floors.push_back(rect);
            } else if (name == "wall") {
                out.walls.push_back(rect);
            } else {
                out.exitArea = rect;
            }
        } else if (name == "pool") {
            // Pools take their height from lavaHeight rather than from the file, and keep their
            // line number.
            out.pools.push_back(Pool{glm::vec3(a[0], lavaHeight, a[1]), poolFlag, lineNumber});
        } else if (name == "lava_size") {
            if (a[0] <= 0.0f || a[1] <= 0.0f) {
                error = where + "the lava size must be positive";
                return false;
            }
            out.lavaSize = glm::vec2(a[0], a[1]);
        } else if (name == "pit_depth") {
            // The surface sits 1 m down; the pit must reach below it.
            if (a[0] <= -lavaHeight) {
                error = where + "the pit must be deeper than the lava surface (1 m)";
                return false;
            }
            out.pitDepth = a[0];
        } else if (name == "door") {
            out.doorPosition = glm::vec3(a[0], a[1], a[2]);
            out.doorSize = glm::vec2(a[3], a[4]);
        } else if (name == "crate") {
            out.cratePosition = glm::vec3(a[0], a[1], a[2]);
            out.crateHalfExtents = glm::vec3(a[3], a[4], a[5]);
        } else if (name == "tv") {
            out.tvPosition = glm::vec3(a[0], a[1], a[2]);
            out.tvSize = glm::vec2(a[3], a[4]);
        } else if (name == "start") {
            out.startPosition = glm::vec3(a[0], a[1], a[2]);
        } else if (name == "reset") {
            out.resetPosition = glm::vec3(a[0], a[1], a[2]);
        } else if (name == "key") {
            // Keys are stored on the floor at height 0.
            out.keys.push_back(glm::vec3(a[0], 0.0f, a[1]));
        } else if (name == "fountain") {
            out.fountainCentre = glm::vec2(a[0], a[1]);
            out.fountainSpread = a[2];
        }
        // These sizes are checked after the values are stored, so a rejected line may already have
        // changed out before false is returned.
        const bool sizesPositive = (name != "door" || (a[3] > 0.0f && a[4] > 0.0f)) &&
                                   (name != "crate" || (a[3] > 0.0f && a[4] > 0.0f && a[5] > 0.0f)) &&
                                   (name != "tv" || (a[3] > 0.0f && a[4] > 0.0f));
        if (!sizesPositive) {
            error = where + "sizes of \"" + name + "\" must be positive";
            return false;
        }
        if (!sizesFit(name, a)) {
            error = where + "a size of \"" + name + "\" does not fit the 64 m map";
            return false;
        }
        // Points are x y z, except pools, keys and the fountain, which stand on the floor: x z.
        const bool groundPoint = name == "pool" || name == "key" || name == "fountain";
        const bool pointStatement = groundPoint || name == "door" || name == "crate" || name == "tv" ||
                                    name == "start" || name == "reset";
        // For ground points, a[1] is z; for the others, a[2] is z and a[1] is the height checked
        // next.
        if (pointStatement && !insideWorld(a[0], groundPoint ? a[1] : a[2])) {
            error = where + "the position leaves the world square of +-32 m";
            return false;
        }
        if (pointStatement && !groundPoint && std::fabs(a[1]) > worldHalfSize) {
            error = where + "the height leaves the world's +-32 m";
            return false;
        }
        Rect area;
        // The covered ground is checked as well, so a crate whose centre is inside the world but
        // whose half size reaches past the edge is refused.
        if (groundArea(name, a, area) && (!insideWorld(area.x0, area.z0) || !insideWorld(area.x1, area.z1))) {
            error = where + "\"" + name + "\" reaches out of the world square of +-32 m";
            return false;
        }
    }
    // wall, lava_size and pit_depth are optional; every other statement must appear at least once.
    for (const auto& [name, rule] : statements()) {
        if (rule.required && seen[name] == 0) {
            error = "the level has no \"" + name + "\" statement";
            return false;
        }
    }
    return true;
}
