/*
 * Tests findAssetFileFrom, which joins a relative name to the start folder and to each folder
 * above it. The search stops at the first folder holding CMakeLists.txt, or goes on to the
 * filesystem root when there is none. Only a regular file counts as a match. Each test builds its
 * own tree in a TempDir, so no test sees another's files. The ProjectTree layout puts the project
 * folder two levels above bin. An absolute name is checked on its own. A name found at more than
 * one level ends the process with code 1.
 */
#include "framework/AssetSearch.h"

#include "../support/FileContents.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// project/CMakeLists.txt with the executable's folder project/build/bin.
struct ProjectTree {
    // Declared first so that `project` and `bin` below, which are built from dir.path(), are
    // initialised after the folder exists.
    TempDir dir;
    std::filesystem::path project = dir.path() / "project";
    std::filesystem::path bin = project / "build" / "bin";
    ProjectTree() {
        std::filesystem::create_directories(bin);
        dir.write("project/CMakeLists.txt", "project(x)\n");
    }
};

} // namespace

TEST(AssetSearch, FindsTheFileThreeLevelsUp) {
    ProjectTree tree;
    const auto file = tree.dir.write("project/assets/x", "x");
    // bin, then build, then project: the third folder tried is the one holding assets/x.
    EXPECT_EQ(findAssetFileFrom(tree.bin, "assets/x"), file.string());
}

TEST(AssetSearch, StopsAtTheFolderWithCMakeLists) {
    ProjectTree tree;
    // The file sits in the parent of project, one level past the CMakeLists.txt folder, so the
    // search never reaches it.
    tree.dir.write("assets/above", "outside the project");
    EXPECT_EQ(findAssetFileFrom(tree.bin, "assets/above"), "");
}

TEST(AssetSearch, WithoutCMakeListsGoesOnToTheRoot) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "a" / "b" / "c");
    const auto file = dir.write("assets/y", "y");
    EXPECT_EQ(findAssetFileFrom(dir.path() / "a" / "b" / "c", "assets/y"), file.string());
}

TEST(AssetSearch, DirectoriesAndMissingFilesAreNotFound) {
    ProjectTree tree;
    std::filesystem::create_directories(tree.project / "assets" / "folder");
    EXPECT_EQ(findAssetFileFrom(tree.bin, "assets/folder"), "");
    EXPECT_EQ(findAssetFileFrom(tree.bin, "assets/nothing.ini"), "");
}

TEST(AssetSearch, AnAbsolutePathIsTakenAsGiven) {
    ProjectTree tree;
    const auto file = tree.dir.write("project/assets/x", "x");
    // Every level of the search would join to this same file: it is one file, not an ambiguity.
    EXPECT_EQ(findAssetFileFrom(tree.bin, file.string()), file.string());
    EXPECT_EQ(findAssetFileFrom(tree.bin, (tree.project / "assets" / "missing").string()), "");
    EXPECT_EQ(findAssetFileFrom(tree.bin, (tree.project / "assets").string()), "");
}

TEST(AssetSearch, ExecutableDirectoryIsThisProgramsFolder) {
    EXPECT_EQ(executableDirectory().filename(), "vexa_unit_tests");
    EXPECT_TRUE(std::filesystem::exists(executableDirectory() / "vexa_unit_tests"));
}

TEST(AssetSearchDeathTest, AmbiguityListsNearestFirstAndExits1) {
    ProjectTree tree;
    const auto near = tree.dir.write("project/build/bin/assets/x", "bin copy");
    const auto far = tree.dir.write("project/assets/x", "project copy");
    const auto report = tree.dir.path() / "report.txt";
    // EXPECT_EXIT runs the block in a child process. Redirecting stdout there leaves the parent's
    // streams alone, and the parent reads the report from the file afterwards.
    EXPECT_EXIT(
        {
            // The report goes to standard output; keep it for the parent. Standard input is empty,
            // so the wait before exiting returns at once.
            std::freopen(report.c_str(), "w", stdout);
            std::freopen("/dev/null", "r", stdin);
            findAssetFileFrom(tree.bin, "assets/x");
        },
        testing::ExitedWithCode(1), "");
    // The bin copy is listed before the project copy because it lies fewer levels up from the
    // start folder.
    EXPECT_EQ(
        readTextFile(report),
        "Ambiguous asset file path: 'assets/x'Found this path at multiple locations. Don't know which one "
        "shall be used. Candidates are:\n"
        "  - " +
            near.string() +
            "\n"
            "  - " +
            far.string() +
            "\n"
            "Remove all duplicates to fix this!\n");
}
