// The committed assets are exactly what the generator makes from the committed level file, and the
// generator explains a broken level file, or one that disagrees with the game, instead of writing
// anything or crashing.

#include "game/LevelLayout.h"

#include "../support/FileContents.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tests run in <build>/bin/vexa_unit_tests; the generator is placed beside it like every program.
const fs::path generator = fs::path("..") / "vexa_assetgen" / "vexa_assetgen";

// The text without its first line that starts with `start`.
std::string withoutLine(const std::string& text, const std::string& start) {
    const size_t at = text.find("\n" + start);
    return at == std::string::npos ? text : text.substr(0, at) + text.substr(text.find('\n', at + 1));
}

// The text with its first line that starts with `start` replaced by `line`.
std::string withLine(const std::string& text, const std::string& start, const std::string& line) {
    const size_t at = text.find("\n" + start);
    if (at == std::string::npos)
        return text;
    const size_t end = text.find('\n', at + 1);
    return text.substr(0, at + 1) + line + (end == std::string::npos ? "" : text.substr(end));
}

// The number of the line in `text` that starts with `start` (1-based), or 0.
int lineOf(const std::string& text, const std::string& start) {
    const size_t at = text.find("\n" + start);
    return at == std::string::npos ? 0
                                   : 2 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// Numbers as the level file and the generator's messages write them: "-14.5", "3".
std::string numbers(std::initializer_list<float> values, const char* separator) {
    std::ostringstream s;
    const char* between = "";
    for (float v : values) {
        s << between << v;
        between = separator;
    }
    return s.str();
}

struct GeneratorRun {
    int exitCode = -1;
    std::string errors;
};

GeneratorRun runGenerator(const std::vector<std::string>& args, const fs::path& errorFile) {
    std::string command = "'" + generator.string() + "'";
    for (const auto& a : args) {
        command += " '" + a + "'";
    }
    command += " >/dev/null 2>'" + errorFile.string() + "'";
    const int status = std::system(command.c_str());
    GeneratorRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readTextFile(errorFile);
    return run;
}

// A level file the generator must refuse: the exit code 1, the explanation, and no assets written.
struct RefusedLevel {
    const char* what;
    std::string text;
    std::string message; // part of the expected explanation
};

void expectRefused(const std::vector<RefusedLevel>& cases) {
    TempDir dir;
    for (const RefusedLevel& c : cases) {
        const fs::path file = dir.path() / "level.txt";
        std::ofstream(file, std::ios::binary) << c.text;
        const fs::path out = dir.path() / "out";
        const GeneratorRun run =
            runGenerator({"--level", file.string(), "--out", out.string()}, dir.path() / "errors.txt");
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.what << ": " << run.errors;
        EXPECT_FALSE(fs::exists(out)) << c.what << ": wrote assets for a level it refused";
    }
}

} // namespace

TEST(AssetRegenTest, RegeneratedAssetsMatchTheCommittedOnesByteForByte) {
    ASSERT_TRUE(fs::exists(generator)) << "build the vexa_assetgen target first";
    TempDir out;
    const GeneratorRun run = runGenerator({"--out", out.path().string()}, out.path() / "errors.txt");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    fs::remove(out.path() / "errors.txt");

    const fs::path assets = fs::path(VEXA_SOURCE_DIR) / "assets";
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out.path())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), out.path());
        const fs::path committed = assets / relative;
        ASSERT_TRUE(fs::exists(committed)) << relative.string() << " is generated but not committed";
        EXPECT_TRUE(readTextFile(entry.path()) == readTextFile(committed))
            << "assets/" << relative.string()
            << " differs from what the generator makes now: run vexa_assetgen";
        ++compared;
    }
    // The level's models, the lightmap and the map, the painted textures, the video frames, the
    // program's icons and the sounds in both of their formats.
    for (const char* name :
         {"objects/maze.obj", "objects/tvPlane.mtl", "textures/lightmap.dds", "textures/maze_diffuse.dds",
          "level/map.png", "videos/frames/frame_0001.png", "icons/vexa_48.png", "icons/vexa_128.png",
          "icons/vexa_256.png", "sounds/lava.ogg", "sounds/footstep.wav"}) {
        EXPECT_TRUE(fs::exists(out.path() / name)) << name << " was not generated";
    }
    EXPECT_GT(compared, 0);
}

TEST(AssetRegenTest, ABrokenLevelFileIsExplainedAndNothingIsWritten) {
    ASSERT_TRUE(fs::exists(generator)) << "build the vexa_assetgen target first";
    const std::string level = readTextFile(fs::path(VEXA_SOURCE_DIR) / "assets" / "level" / "maze.txt");
    ASSERT_FALSE(level.empty());
    const std::vector<RefusedLevel> cases = {
        {"unknown statement", "flor 0 0 1 1\n" + level, "line 1: unknown statement \"flor\""},
        {"not a number", "wall 0 0 x 1\n" + level, "line 1: \"x\" is not a number"},
        {"too few numbers", "wall 0 0 1\n" + level, "line 1: \"wall\" takes 4 numbers, got 3"},
        {"empty rectangle", "wall 1 0 1 5\n" + level, "line 1: the rectangle has no area"},
        {"outside the lightmap", "floor -40 0 -20 4\n" + level, "leaves the world square"},
        {"second start", "start 0 1 0\n" + level, "\"start\" may appear only once"},
        {"no door", withoutLine(level, "door "), "the level has no \"door\" statement"},
        {"pool over rock", level + "pool 29 29\n", "is not entirely over open floor"},
        {"key in rock", level + "key 29 29\n", "a key spawn at (29.00, 0.00, 29.00) is not on open floor"},
        {"crate in a wall", level + "wall -3.2 10 -2 12\n",
         "the crate at (-3.00, 2.10, 13.80) overlaps rock"},
        {"number overflow", "pit_depth 1e999\n" + level, "\"1e999\" is not a number"},
        // Sizes the map would be drawn over pixel by pixel (minutes) or cast to int (undefined).
        {"door a kilometre wide", "door 3.5 3.0 24.0 1e6 0.3\n" + level,
         "line 1: a size of \"door\" does not fit the 64 m map"},
        {"tv too large", "tv -11.2288 3.0 0.0 1e30 1.8\n" + level, "line 1: a size of \"tv\" does not fit"},
        {"fountain too large", "fountain 3.5 26.5 1e30\n" + level,
         "line 1: a size of \"fountain\" does not fit"},
        {"lava too large", "lava_size 1e30 4\n" + level, "line 1: a size of \"lava_size\" does not fit"},
        {"door past the edge", "door 31 3.0 24.0 3.2 0.3\n" + level,
         "line 1: \"door\" reaches out of the world square of +-32 m"},
        {"start far above", "start -19.5 1e30 0.0\n" + level, "line 1: the height leaves the world's +-32 m"},
        // A level file is a few kilobytes: one past a megabyte is refused before it is read whole.
        {"larger than 1 MB", level + std::string((1u << 20) + 1 - level.size(), '\n'), "is larger than 1 MB"},
    };
    expectRefused(cases);
}

TEST(AssetRegenTest, CommandLineMistakesGetUsage) {
    ASSERT_TRUE(fs::exists(generator)) << "build the vexa_assetgen target first";
    TempDir dir;
    const std::vector<std::vector<std::string>> cases = {
        {"--out"}, {"--bogus"}, {"--level", "/no/such/level.txt"}};
    for (const auto& args : cases) {
        const GeneratorRun run = runGenerator(args, dir.path() / "errors.txt");
        EXPECT_NE(run.exitCode, 0) << args[0];
        EXPECT_FALSE(run.errors.empty()) << args[0];
    }
}

// The game's fixed places are the ones that count: a level file that puts one elsewhere is refused
// with its line and both places, before anything is written.
TEST(AssetRegenTest, ALevelFileThatDisagreesWithTheGameIsRefused) {
    ASSERT_TRUE(fs::exists(generator)) << "build the vexa_assetgen target first";
    const std::string level = readTextFile(fs::path(VEXA_SOURCE_DIR) / "assets" / "level" / "maze.txt");
    const glm::vec3 key = keySpawnPositions[0];
    const std::string keyLine = "key " + numbers({key.x, key.z}, " ") + " ";
    const int keyAt = lineOf(level, keyLine);
    ASSERT_GT(keyAt, 0) << "no line \"" << keyLine << "\" for the first key spot";
    const int doorAt = lineOf(level, "door ");
    ASSERT_GT(doorAt, 0);
    const glm::vec3 raisedDoor = doorPosition + glm::vec3(0.0f, 0.5f, 0.0f);

    const std::vector<RefusedLevel> cases = {
        {"key moved 1 m east", withLine(level, keyLine, "key " + numbers({key.x + 1.0f, key.z}, " ")),
         "line " + std::to_string(keyAt) + ": key spot 1 (x, z) is (" + numbers({key.x + 1.0f, key.z}, ", ") +
             ") in the level file but (" + numbers({key.x, key.z}, ", ") + ") in the game"},
        {"door raised",
         withLine(level, "door ",
                  "door " + numbers({raisedDoor.x, raisedDoor.y, raisedDoor.z}, " ") + " 3.2 0.3"),
         "line " + std::to_string(doorAt) + ": the closed door's centre is (" +
             numbers({raisedDoor.x, raisedDoor.y, raisedDoor.z}, ", ") + ") in the level file but (" +
             numbers({doorPosition.x, doorPosition.y, doorPosition.z}, ", ") + ") in the game"},
        {"a pool left out", withoutLine(level, "pool "),
         "the game draws and lights exactly " + std::to_string(lavaPools.size())},
    };
    expectRefused(cases);
}
