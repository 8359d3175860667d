// Replay files on the disk: the player's own two, any file a player names, and one line naming the
// file and what is wrong with it for every file that cannot be played or saved.

#include "app/ReplayFile.h"
#include "game/ReplayCodec.h"

#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Sets a field in each part of a replay (setup, 40 walking passes of 0.0167 s, one check at pass
// 30, a mark), so comparing encoded bytes covers all of them.
Replay shortRun() {
    Replay replay;
    replay.setup.keySpot = 3;
    replay.setup.randomStart = 99;
    FrameInput walk;
    walk.walk = {0.0f, 1.0f};
    for (int i = 0; i < 40; ++i)
        replay.passes.push_back({walk, 0.0167f});
    replay.checks.push_back({30, 12345u, {1.0f, 2.0f, 3.0f}, 0.5f});
    replay.marks.lost = 300.0f;
    return replay;
}

} // namespace

TEST(ReplayFile, ThePlayersFilesLieInTheDataFolderAndAreSavedAndReadWhole) {
    // The expected folder is built from XDG_DATA_HOME, so the test needs that variable set when it
    // runs.
    const fs::path data = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(ReplayFile::named("best"), data / "vexa" / "best.replay");
    EXPECT_EQ(ReplayFile::named("last"), data / "vexa" / "last.replay");
    // Only the bare names "best" and "last" map into the data folder; "./best" names the same file
    // as written, yet stays a path.
    EXPECT_EQ(ReplayFile::named("./best"), fs::path("./best")) << "any other name is a path";
    EXPECT_EQ(ReplayFile::named("/tmp/x.replay"), fs::path("/tmp/x.replay"));

    // Saved into a data folder that does not exist yet, and again over the old file.
    std::ostringstream console;
    // The first save has to create the vexa folder, and the second replaces the file it wrote;
    // both write to one console, so the empty check below covers both.
    ASSERT_TRUE(ReplayFile::save(shortRun(), ReplayFile::last(), console)) << console.str();
    Replay other = shortRun();
    other.setup.keySpot = 1;
    ASSERT_TRUE(ReplayFile::save(other, ReplayFile::last(), console)) << console.str();
    EXPECT_EQ(console.str(), "");
    // Masking with perms::all keeps only the permission bits: the created folder must be 0700,
    // open to its owner alone.
    EXPECT_EQ(fs::status(data / "vexa").permissions() & fs::perms::all, fs::perms::owner_all);

    const std::optional<Replay> back = ReplayFile::load(ReplayFile::named("last"), console);
    ASSERT_TRUE(back) << console.str();
    // Encodings are compared because they cover every field; matching the second replay (keySpot
    // 1) shows the overwrite took.
    EXPECT_EQ(ReplayCodec::encode(*back), ReplayCodec::encode(other));
    EXPECT_EQ(std::distance(fs::directory_iterator(data / "vexa"), fs::directory_iterator{}), 1)
        << "no temporary file is left beside it";
}

TEST(ReplayFile, AFileThatCannotBePlayedGetsOneLineNamingItAndWhatIsWrong) {
    const TempDir dir;
    const std::string good = ReplayCodec::encode(shortRun());
    // One byte past the codec's limit, all zero bytes, so only the size can be at fault.
    std::string bigger(ReplayCodec::kMaxBytes + 1, '\0');
    struct Case {
        const char* name;
        fs::path file;
        const char* problem;
    };
    const Case cases[] = {
        {"missing", dir.path() / "none.replay", "there is no such file"},
        {"a folder", dir.write("folder/x", "").parent_path(), "it cannot be read"},
        {"over the size limit", dir.write("big.replay", bigger), "it is larger than 16 MB"},
        {"cut short", dir.write("cut.replay", good.substr(0, good.size() - 3)), "it is cut short"},
        {"a picture", dir.write("shot.replay", "P6\n2 2\n255\n............"),
         "it is not a replay of this game"},
        {"empty", dir.write("empty.replay", ""), "it is empty"},
    };
    for (const Case& c : cases) {
        std::ostringstream console;
        EXPECT_FALSE(ReplayFile::load(c.file, console)) << c.name;
        EXPECT_EQ(console.str(),
                  "ERROR: Cannot play the replay '" + c.file.string() + "': " + c.problem + ".\n")
            << c.name;
    }
}

TEST(ReplayFile, ASaveThatFailsSaysWhyOnOneLine) {
    const TempDir dir;
    // The parent of inAFile is a plain file, so neither a folder nor the replay can be created
    // there.
    const fs::path inAFile = dir.write("plain", "not a folder") / "last.replay";
    std::ostringstream console;
    EXPECT_FALSE(ReplayFile::save(shortRun(), inAFile, console));
    const std::string line = console.str();
    // rfind from position 0 checks only the prefix; the reason after it comes from the system, so
    // only its single line feed is checked.
    EXPECT_EQ(line.rfind("ERROR: Cannot save the replay '" + inAFile.string() + "': ", 0), 0u) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_FALSE(fs::exists(inAFile));
}
