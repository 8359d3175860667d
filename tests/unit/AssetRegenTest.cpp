// The committed assets are exactly what the generator makes from the committed level file, and the
// generator explains a broken level file instead of writing anything or crashing.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tests run in <build>/bin/vexa_unit_tests; the generator is placed beside it like every program.
const fs::path generator = fs::path("..") / "vexa_assetgen" / "vexa_assetgen";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh, empty folder under the system's temporary folder, removed again by the destructor.
class TempDir {
  public:
    explicit TempDir(const std::string& name)
        : path_(fs::temp_directory_path() / ("vexa_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The text without its first line that starts with `start`.
std::string withoutLine(const std::string& text, const std::string& start) {
    const size_t at = text.find("\n" + start);
    return at == std::string::npos ? text : text.substr(0, at) + text.substr(text.find('\n', at + 1));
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
    run.errors = readFile(errorFile);
    return run;
}

} // namespace

TEST(AssetRegenTest, RegeneratedAssetsMatchTheCommittedOnesByteForByte) {
    ASSERT_TRUE(fs::exists(generator)) << "build the vexa_assetgen target first";
    TempDir out("assetgen_out");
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
        EXPECT_TRUE(readFile(entry.path()) == readFile(committed))
            << "assets/" << relative.string()
            << " differs from what the generator makes now: run vexa_assetgen";
        ++compared;
    }
    // The level's models, the lightmap and the map, the painted textures and the video frames.
    for (const char* name : {"objects/maze.obj", "objects/tvPlane.mtl", "textures/lightmap.dds",
                             "textures/maze_diffuse.dds", "level/map.png", "videos/frames/frame_0001.png"}) {
        EXPECT_TRUE(fs::exists(out.path() / name)) << name << " was not generated";
    }
    EXPECT_GT(compared, 0);
}

TEST(AssetRegenTest, ABrokenLevelFileIsExplainedAndNothingIsWritten) {
    ASSERT_TRUE(fs::exists(generator)) << "build the vexa_assetgen target first";
    const std::string level = readFile(fs::path(VEXA_SOURCE_DIR) / "assets" / "level" / "maze.txt");
    ASSERT_FALSE(level.empty());
    struct Case {
        const char* what;
        std::string text;
        const char* message; // part of the expected explanation
    };
    const std::vector<Case> cases = {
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
    };
    TempDir dir("assetgen_bad");
    for (const Case& c : cases) {
        const fs::path file = dir.path() / "level.txt";
        std::ofstream(file, std::ios::binary) << c.text;
        const fs::path out = dir.path() / "out";
        const GeneratorRun run =
            runGenerator({"--level", file.string(), "--out", out.string()}, dir.path() / "errors.txt");
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.what << ": " << run.errors;
        EXPECT_FALSE(fs::exists(out)) << c.what << ": wrote assets for a broken level";
    }
}

TEST(AssetRegenTest, CommandLineMistakesGetUsage) {
    ASSERT_TRUE(fs::exists(generator)) << "build the vexa_assetgen target first";
    TempDir dir("assetgen_usage");
    const std::vector<std::vector<std::string>> cases = {
        {"--out"}, {"--bogus"}, {"--level", "/no/such/level.txt"}};
    for (const auto& args : cases) {
        const GeneratorRun run = runGenerator(args, dir.path() / "errors.txt");
        EXPECT_NE(run.exitCode, 0) << args[0];
        EXPECT_FALSE(run.errors.empty()) << args[0];
    }
}
