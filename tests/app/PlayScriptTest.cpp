// scripts/play.sh as a player without a display meets it: one headless frame under Xvfb and the
// screenshot's path on a line of its own after the game's console.

#include "../support/GameProcess.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// The script in a project of its own: its setup step (packages and build) stands in as done, the game
// is the one built here and the assets are the real ones.
TEST(PlayScript, WithoutADisplayTheScreenshotLineStartsALineOfItsOwn) {
    TempDir dir;
    const fs::path root = dir.path() / "project";
    const fs::path bin = root / "build" / "bin" / "vexa";
    fs::create_directories(bin);
    fs::create_directories(root / "scripts");
    dir.write("project/CMakeLists.txt", "project(scratch)\n");
    for (const char* script : {"play.sh", "xvfb.sh"})
        fs::copy_file(fs::path(VEXA_SOURCE_DIR) / "scripts" / script, root / "scripts" / script);
    dir.write("project/scripts/setup.sh", "#!/usr/bin/env bash\n");
    fs::permissions(root / "scripts" / "setup.sh", fs::perms::owner_exec, fs::perm_options::add);
    fs::copy_file(VEXA_GAME_EXE, bin / "vexa");
    fs::create_directory_symlink(fs::path(VEXA_SOURCE_DIR) / "assets", root / "assets");

    const GameRun run = runGame(root / "scripts" / "play.sh", dir.path(), {"--filename", "played"}, false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string line = "== Screenshot: " + (bin / "played.ppm").string() + "\n";
    const std::size_t at = run.output.find(line);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(at + line.size(), run.output.size()) << "the script's last line";
    // Right after the game's countdown line ("Time left: MM:SS" and a carriage return), on a line of
    // its own: the countdown is kept whole, not run into or written over.
    const std::string countdown = "Time left: 04:59\r\n";
    ASSERT_GE(at, countdown.size()) << run.output;
    EXPECT_EQ(run.output.substr(at - countdown.size(), 11), countdown.substr(0, 11)) << run.output;
    EXPECT_EQ(run.output.substr(at - 2, 2), "\r\n") << run.output;
    EXPECT_TRUE(fs::exists(bin / "played.ppm"));
}
