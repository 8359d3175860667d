// Where the game finds its assets: in a project tree from the executable's folder upward, or in the
// data folder of an installation; never from the working directory.

#include "framework/AssetLocator.h"
#include "framework/AssetSearch.h"

#include "../support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// An installation under a prefix, as `cmake --install` or the package lays it out: the program in
// games/, its data in share/games/vexa/.
struct Installation {
    TempDir dir;
    fs::path prefix = dir.path() / "usr";
    fs::path games = prefix / "games";
    fs::path data = prefix / "share" / "games" / "vexa";
    AssetLocator locator{games, data};
    Installation() {
        fs::create_directories(games);
        dir.write("usr/share/games/vexa/shaders/lava.vert", "x");
        fs::create_directories(data / "videos" / "frames");
    }
};

// A project: CMakeLists.txt at its root, the program three levels below it, no installed data.
struct Project {
    TempDir dir;
    fs::path root = dir.path() / "project";
    fs::path bin = root / "build" / "bin" / "vexa";
    AssetLocator locator{bin, root / "build" / "bin" / "share" / "games" / "vexa"};
    Project() {
        fs::create_directories(bin);
        dir.write("project/CMakeLists.txt", "project(x)\n");
        dir.write("project/assets/shaders/lava.vert", "x");
        fs::create_directories(root / "assets" / "videos" / "frames");
    }
};

} // namespace

TEST(AssetLocator, InstalledGameReadsItsDataFolderOnly) {
    Installation install;
    EXPECT_TRUE(install.locator.installed());
    EXPECT_EQ(install.locator.assetsFolder(), install.data);
    struct Case {
        const char* relative;
        fs::path file;   // found by findFile, or empty
        fs::path folder; // found by findFolder, or empty
    };
    const std::vector<Case> cases = {
        {"assets/shaders/lava.vert", install.data / "shaders" / "lava.vert", {}},
        {"assets/videos/frames", {}, install.data / "videos" / "frames"},
        {"assets/shaders/missing.vert", {}, {}},
        // Only the assets are installed; nothing else of a project is looked for.
        {"tests/data/x", {}, {}},
        {"assets", {}, {}},
        // A name that climbs out of the data folder does not name one of its files.
        {"assets/../vexa/shaders/lava.vert", {}, {}},
        {"assets/shaders/../../../../games", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(install.locator.findFile(c.relative), c.file.string());
        EXPECT_EQ(install.locator.findFolder(c.relative), c.folder.string());
        // Loaders get the full path, or the name itself so that their failure names it.
        EXPECT_EQ(install.locator.filePath(c.relative), c.file.empty() ? c.relative : c.file.string());
    }
    // An absolute path is taken as given.
    const fs::path elsewhere = install.dir.write("mine.ini", "[camera]\n");
    EXPECT_EQ(install.locator.findFile(elsewhere.string()), elsewhere.string());
}

TEST(AssetLocator, ProjectBuildSearchesUpwardFromTheExecutable) {
    Project project;
    EXPECT_FALSE(project.locator.installed());
    EXPECT_EQ(project.locator.assetsFolder(), project.root / "assets");
    EXPECT_EQ(project.locator.findFile("assets/shaders/lava.vert"),
              (project.root / "assets" / "shaders" / "lava.vert").string());
    EXPECT_EQ(project.locator.findFolder("assets/videos/frames"),
              (project.root / "assets" / "videos" / "frames").string());
    EXPECT_EQ(project.locator.findFolder("assets/shaders/lava.vert"), "");
    EXPECT_EQ(project.locator.findFile("assets/videos/frames"), "");
    EXPECT_EQ(project.locator.folderPath("assets/videos/none"), "assets/videos/none");

    // Wherever the process happens to be, the answer is the same.
    const fs::path previous = fs::current_path();
    fs::current_path(project.dir.path());
    const std::string fromElsewhere = project.locator.findFile("assets/shaders/lava.vert");
    fs::current_path(previous);
    EXPECT_EQ(fromElsewhere, (project.root / "assets" / "shaders" / "lava.vert").string());
}

TEST(AssetLocator, NoAssetsAnywhereIsSaidInOneSentence) {
    TempDir dir;
    const fs::path bin = dir.path() / "a" / "b";
    fs::create_directories(bin);
    dir.write("CMakeLists.txt", "project(x)\n");
    const AssetLocator locator(bin, dir.path() / "a" / "share" / "games" / "vexa");
    EXPECT_EQ(locator.assetsFolder(), fs::path());
    EXPECT_EQ(locator.searchedPlaces(), "looked for a folder 'assets' in " + bin.string() +
                                            " and in each folder above it up to " + dir.path().string() +
                                            ", and for the installed data folder " +
                                            (dir.path() / "a" / "share" / "games" / "vexa").string());
    // A file named "assets" is not the folder.
    dir.write("a/assets", "not a folder");
    EXPECT_EQ(locator.assetsFolder(), fs::path());
}

TEST(AssetLocator, TheRunningProgramLooksBesideItsOwnFolder) {
    const AssetLocator locator = AssetLocator::forThisProgram();
    // The tests run from the build tree: nothing is installed beside it, the project's assets are used.
    EXPECT_FALSE(locator.installed());
    EXPECT_EQ(locator.assetsFolder(), fs::path(VEXA_SOURCE_DIR) / "assets");
    EXPECT_NE(locator.searchedPlaces().find(
                  (executableDirectory().parent_path() / "share" / "games" / "vexa").string()),
              std::string::npos)
        << locator.searchedPlaces(); // The running program's file lookup is this locator's.
    EXPECT_EQ(findAssetFile("assets/shaders/lava.vert"),
              (fs::path(VEXA_SOURCE_DIR) / "assets" / "shaders" / "lava.vert").string());
}
