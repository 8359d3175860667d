/*
 * Collects every disagreement between the parsed level and the game's own placement constants into
 * one Report, then checks limits neither file states: shader light slots, door travel, roof height
 * and the TV transform. The Report remembers which text line each statement came from, so a
 * problem with the n-th statement of a name can point at its line. checkPlaces and
 * checkHiddenLimits only append to it, and problems returns the collected text, which is empty
 * when nothing disagrees.
 */
#include "level/LevelAgreement.h"

#include "level/LevelModels.h"

#include "game/DoorAnimation.h"
#include "game/LevelLayout.h"
#include "game/ParticleSimulation.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// Metres. The level file writes centimetres at most; anything closer is the same place.
constexpr float kTolerance = 1e-4f;

// Example: 1.00005 and 1.0 count as the same, but 1.0002 and 1.0 do not.
bool same(float a, float b) {
    return std::fabs(a - b) <= kTolerance;
}

// Values are paired by position, so both lists must give their axes in the same order, such as x
// then z for keys.
bool same(std::initializer_list<float> a, std::initializer_list<float> b) {
    auto j = b.begin();
    for (float v : a)
        if (!same(v, *j++))
            return false;
    return true;
}

// "(x, y, z)" with as many digits as the values need, the way a designer would type them.
std::string tuple(std::initializer_list<float> values) {
    std::ostringstream s;
    s << '(';
    const char* separator = "";
    for (float v : values) {
        // A negative zero compares equal to 0.0f and is replaced by a plain 0, so it never prints
        // as "-0".
        s << separator << (v == 0.0f ? 0.0f : v);
        separator = ", ";
    }
    s << ')';
    return s.str();
}

std::string metres(float v) {
    std::ostringstream s;
    s << v << " m";
    return s.str();
}

// Line numbers of every statement in the level text, by statement name, in file order. Comments and
// blank lines are skipped the way the parser skips them.
std::map<std::string, std::vector<int>> statementLines(const std::string& text) {
    std::map<std::string, std::vector<int>> lines;
    std::istringstream in(text);
    std::string line;
    // Numbering starts at 1 and counts every line, blank or not, so the numbers match the parser's
    // own error messages.
    for (int number = 1; std::getline(in, line); ++number) {
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string name;
        // Only the first word names the statement, just as in LevelDescription::parse.
        if (words >> name)
            lines[name].push_back(number);
    }
    return lines;
}

class Report {
  public:
    // The line table is built once from the text, before any check runs.
    explicit Report(const std::string& levelText) : lines(statementLines(levelText)) {}

    // One disagreement about the `index`-th statement called `name` (0-based).
    void at(const std::string& name, std::size_t index, const std::string& problem) {
        // The index-th statement of a name is the index-th line starting with that word, the same
        // order in which the parser appended keys and pools. When no such line exists, the problem
        // is written without a line prefix.
        const auto found = lines.find(name);
        if (found != lines.end() && index < found->second.size())
            out << "line " << found->second[index] << ": ";
        out << problem << '\n';
    }
    void general(const std::string& problem) { out << problem << '\n'; }

    // The level's value of something the game places, against the game's own.
    void compare(const std::string& statement, std::size_t index, const std::string& what,
                 std::initializer_list<float> level, std::initializer_list<float> game,
                 const std::string& source) {
        // Only values outside the tolerance are reported; the message shows both tuples and names
        // where the game keeps its value.
        if (!same(level, game))
            at(statement, index,
               what + " is " + tuple(level) + " in the level file but " + tuple(game) + " in the game (" +
                   source + ")");
    }

    std::string text() const { return out.str(); }

  private:
    std::map<std::string, std::vector<int>> lines;
    std::ostringstream out;
};

// Keys are compared only when the counts match because they pair by index, while pools are paired
// by place and checked whatever their counts.
void checkPlaces(const LevelDescription& level, Report& report) {
    const glm::vec3& start = level.startPosition;
    const glm::vec3& reset = level.resetPosition;
    report.compare("start", 0, "the start (capsule centre)", {start.x, start.y, start.z},
                   {runStartPosition.x, runStartPosition.y, runStartPosition.z},
                   "runStartPosition, src/game/LevelLayout.h");
    report.compare("reset", 0, "the reset position after a trap (capsule centre)",
                   {reset.x, reset.y, reset.z}, {startPosition.x, startPosition.y, startPosition.z},
                   "startPosition, src/game/LevelLayout.h");

    if (level.keys.size() != keySpawnPositions.size()) {
        report.general("the level file has " + std::to_string(level.keys.size()) +
                       " key spots but the game picks the key from exactly " +
                       std::to_string(keySpawnPositions.size()) +
                       " (keySpawnPositions, src/game/LevelLayout.h)");
    } else {
        for (std::size_t i = 0; i < level.keys.size(); ++i) {
            const glm::vec3& game = keySpawnPositions[i];
            report.compare("key", i, "key spot " + std::to_string(i + 1) + " (x, z)",
                           {level.keys[i].x, level.keys[i].z}, {game.x, game.z},
                           "keySpawnPositions, src/game/LevelLayout.h");
            // The parser always stores level keys at height 0, so only the game's height can be
            // off here.
            if (!same(game.y, 0.0f))
                report.at(
                    "key", i,
                    "key spot " + std::to_string(i + 1) + " lies at height " + metres(game.y) +
                        " in the game (keySpawnPositions, src/game/LevelLayout.h); keys lie on the floor");
        }
    }

    // Pools are matched by place: their order in the level file does not matter to the pits.
    const auto& gamePools = lavaPools;
    const std::string poolSource = " (lavaPools, src/game/LevelLayout.h)";
    if (level.pools.size() != gamePools.size())
        report.general("the level file has " + std::to_string(level.pools.size()) +
                       " lava pools but the game draws and lights exactly " +
                       std::to_string(gamePools.size()) + poolSource);
    const auto poolPlace = [](const glm::vec3& p) { return tuple({p.x, p.z}); };
    // matched marks game pools already claimed. If two level pools sit at the same place, the
    // second finds no unclaimed match and is reported as not one of the game's pools.
    std::vector<bool> matched(gamePools.size(), false);
    for (std::size_t i = 0; i < level.pools.size(); ++i) {
        const LevelDescription::Pool& pool = level.pools[i];
        std::size_t g = 0;
        // Linear search for the first unclaimed game pool within tolerance in x and z; g equal to
        // the size means there is none.
        while (g < gamePools.size() &&
               (matched[g] || !same({pool.position.x, pool.position.z},
                                    {gamePools[g].position.x, gamePools[g].position.z})))
            ++g;
        if (g == gamePools.size()) {
            report.at("pool", i,
                      "the pool at " + poolPlace(pool.position) + " is not one of the game's pools" +
                          poolSource);
            continue;
        }
        matched[g] = true;
        if (pool.rotated != gamePools[g].rotated)
            report.at("pool", i,
                      "the pool at " + poolPlace(pool.position) +
                          (pool.rotated ? " is rotated in the level file but not in the game"
                                        : " is not rotated in the level file but rotated in the game") +
                          poolSource);
    }
    // Any game pool that no level line claimed is reported on its own, which also names the
    // surplus when the counts differ.
    for (std::size_t g = 0; g < gamePools.size(); ++g)
        if (!matched[g])
            report.general("the game has a pool at " + poolPlace(gamePools[g].position) +
                           (gamePools[g].rotated ? ", rotated," : "") + " that no \"pool\" line gives" +
                           poolSource);
    for (std::size_t i = 0; i < gamePools.size(); ++i) {
        // Level pools always get lavaHeight from the parser, so only the game's pool height is
        // checked.
        if (!same(gamePools[i].position.y, LevelDescription::lavaHeight))
            report.general("the game draws pool " + std::to_string(i + 1) + "'s lava at height " +
                           metres(gamePools[i].position.y) +
                           " (lavaPools, src/game/LevelLayout.h), but every pit is dug under a surface at " +
                           metres(LevelDescription::lavaHeight));
    }

    const glm::vec3& door = level.doorPosition;
    report.compare("door", 0, "the closed door's centre", {door.x, door.y, door.z},
                   {doorPosition.x, doorPosition.y, doorPosition.z}, "doorPosition, src/game/LevelLayout.h");

    const LevelDescription::Rect& exit = level.exitArea;
    report.compare("exit", 0, "the exit box (x0, z0, x1, z1)", {exit.x0, exit.z0, exit.x1, exit.z1},
                   {exitArea.min.x, exitArea.min.z, exitArea.max.x, exitArea.max.z},
                   "exitArea, src/game/LevelLayout.h");

    const glm::vec3& crate = level.cratePosition;
    const glm::vec3& half = level.crateHalfExtents;
    report.compare("crate", 0, "the crate's centre", {crate.x, crate.y, crate.z},
                   {crateStart.x, crateStart.y, crateStart.z}, "crateStart, src/game/LevelLayout.h");
    report.compare("crate", 0, "the crate's half size", {half.x, half.y, half.z},
                   {crateHalfExtents.x, crateHalfExtents.y, crateHalfExtents.z},
                   "crateHalfExtents, src/game/LevelLayout.h");

    // Column 3 of the model matrix is its translation, the screen's centre in world space.
    const glm::vec3 tvCentre(tvModelMatrix()[3]);
    const glm::vec3& tv = level.tvPosition;
    report.compare("tv", 0, "the TV screen's centre", {tv.x, tv.y, tv.z},
                   {tvCentre.x, tvCentre.y, tvCentre.z}, "tvModelMatrix, src/game/LevelLayout.cpp");

    const glm::vec2& fountain = level.fountainCentre;
    report.compare("fountain", 0, "the fountain's centre (x, z)", {fountain.x, fountain.y},
                   {particleOrigin.x, particleOrigin.z}, "particleOrigin, src/game/LevelLayout.h");
    if (!same(level.fountainSpread, particleSpread))
        report.at("fountain", 0,
                  "the fountain's spread is " + metres(level.fountainSpread) + " in the level file but " +
                      metres(particleSpread) +
                      " in the game (particleSpread, src/game/ParticleSimulation.h)");
}

void checkHiddenLimits(const std::filesystem::path& shaderDir, Report& report) {
    // Every pool's light goes to the lava and the model programs, which keep a fixed number of slots.
    const std::size_t lights = lavaPools.size();
    // A shader that cannot be read or declares no slots is reported, and the other shader is still
    // checked.
    for (const char* name : {"lava.frag", "modelLoading.frag"}) {
        const std::filesystem::path path = shaderDir / name;
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            report.general("cannot read " + path.string() + " to count its light slots");
            continue;
        }
        std::ostringstream text;
        text << file.rdbuf();
        const int slots = LevelAgreement::lightSlots(text.str());
        // The negative case must come before the comparison, where -1 cast to size_t would become
        // a huge slot count.
        if (slots < 0)
            report.general(path.string() +
                           " declares no MAX_POINT_LIGHTS: the pools' lights cannot be counted");
        else if (lights > static_cast<std::size_t>(slots))
            report.general(
                "the game lights each of its " + std::to_string(lights) + " lava pools, but " +
                path.string() + " has room for " + std::to_string(slots) + " lights (MAX_POINT_LIGHTS): " +
                std::to_string(lights - static_cast<std::size_t>(slots)) + " of them would go unlit");
    }

    // The door model reaches from the floor to just under the roof, whatever the door's centre.
    const float doorHeight = LevelDescription::wallHeight - LevelModels::doorTopGap;
    // Example: with a 3 m wall and a 0.2 m gap, the door is 2.8 m tall, and a 2.5 m travel would
    // leave 0.3 m above the floor. The tolerance keeps a door exactly as tall as the travel from
    // being flagged.
    if (doorHeight > DoorAnimation::kTravel + kTolerance)
        report.general("the door is " + metres(doorHeight) + " tall (floor to " +
                       metres(LevelModels::doorTopGap) + " under the " +
                       metres(LevelDescription::wallHeight) + " roof) but the game sinks it only " +
                       metres(DoorAnimation::kTravel) +
                       " (DoorAnimation::kTravel, src/game/DoorAnimation.h): open, it would stick " +
                       metres(doorHeight - DoorAnimation::kTravel) + " out of the floor");

    if (!same(roofPosition.y, LevelDescription::wallHeight))
        report.general("the game puts the roof at height " + metres(roofPosition.y) +
                       " (roofPosition, src/game/LevelLayout.h) but the walls are built " +
                       metres(LevelDescription::wallHeight) + " high");

    // The screen is built in the model's x = 0 plane for a transform that turns model y into world z
    // and model z into world -y (LevelModels::tvPlane takes the two scales from it).
    const glm::mat4 tv = tvModelMatrix();
    // glm matrices are indexed by column: tv[0], tv[1] and tv[2] are where model x, y and z go.
    // This asks for model x along +x, model y along +z and model z along -y, each with no other
    // component.
    const bool upright = tv[0].x > 0.0f && same(tv[0].y, 0.0f) && same(tv[0].z, 0.0f) && tv[1].z > 0.0f &&
                         same(tv[1].x, 0.0f) && same(tv[1].y, 0.0f) && tv[2].y < 0.0f &&
                         same(tv[2].x, 0.0f) && same(tv[2].z, 0.0f);
    if (!upright)
        report.general(
            "the game's TV transform (tvModelMatrix, src/game/LevelLayout.cpp) no longer stands the "
            "screen model upright facing -x: the TV would be built sideways");
}

} // namespace

std::string LevelAgreement::problems(const LevelDescription& level, const std::string& levelText,
                                     const std::filesystem::path& shaderDir) {
    // Place problems are written before limit problems, so the text lists them in that order.
    Report report(levelText);
    checkPlaces(level, report);
    checkHiddenLimits(shaderDir, report);
    return report.text();
}

int LevelAgreement::lightSlots(const std::string& shaderText) {
    // The pattern is static, so it is compiled once. At most six digits keep stoi from
    // overflowing, and only the first match counts: "const int MAX_POINT_LIGHTS = 8;" gives 8.
    static const std::regex declaration(R"(const\s+int\s+MAX_POINT_LIGHTS\s*=\s*(\d{1,6})\s*;)");
    std::smatch match;
    if (!std::regex_search(shaderText, match, declaration))
        return -1;
    return std::stoi(match[1].str());
}
