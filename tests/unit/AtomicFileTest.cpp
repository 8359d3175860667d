// Replacing a file whole: the new text or the old file, never a mix, and no temporary file left over.

#include "framework/AtomicFile.h"

#include "../support/FileContents.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Sorted, so comparisons do not depend on directory iteration order. Any temporary file left in
// the folder shows up as an extra name.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps only the permission, setuid, setgid and sticky bits, dropping the file-type bits. A failed
// stat leaves info zeroed, so the result is 0.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

} // namespace

TEST(AtomicFile, ReplacesTheTextAndKeepsTheOldFilesMode) {
    TempDir dir;
    // The old text is longer than the new one, so any leftover tail would show in the read-back
    // below.
    const fs::path shared = dir.write("shared.ini", "old text that is longer than the new one\n");
    chmod(shared.c_str(), 0640);
    EXPECT_EQ(replaceFileAtomically(shared, "new\n"), "");
    EXPECT_EQ(readTextFile(shared), "new\n");
    EXPECT_EQ(modeOf(shared), 0640u);

    // A new file is the player's alone, whatever the process's umask lets through.
    const mode_t oldMask = umask(0);
    EXPECT_EQ(replaceFileAtomically(dir.path() / "fresh.ini", "fresh\n"), "");
    umask(oldMask);
    EXPECT_EQ(readTextFile(dir.path() / "fresh.ini"), "fresh\n");
    EXPECT_EQ(modeOf(dir.path() / "fresh.ini"), 0600u);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"fresh.ini", "shared.ini"}));
}

TEST(AtomicFile, AFailureLeavesTheOldFileAndNoTemporary) {
    struct Case {
        const char* what;
        std::function<fs::path(const TempDir&)> target;
        std::string reason;
    };
    // Each target makes the write fail, and the expected reason is the system's error text for
    // that failure.
    const std::vector<Case> cases = {
        {"a folder in the file's place",
         [](const TempDir& dir) {
             fs::create_directories(dir.path() / "audio.ini" / "inside");
             return dir.path() / "audio.ini";
         },
         "Is a directory"},
        {"no such folder", [](const TempDir& dir) { return dir.path() / "missing" / "audio.ini"; },
         "No such file or directory"},
        {"a file where the folder should be",
         [](const TempDir& dir) { return dir.write("plain", "x") / "audio.ini"; }, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path target = c.target(dir);
        const std::vector<std::string> before = namesIn(dir.path());
        EXPECT_EQ(replaceFileAtomically(target, "new\n"), c.reason);
        // An unchanged listing means no temporary file survived the failure.
        EXPECT_EQ(namesIn(dir.path()), before);
    }
}

TEST(AtomicFile, CreatesOnlyMissingFoldersAndThosePrivate) {
    TempDir dir;
    fs::create_directories(dir.path() / "home");
    chmod((dir.path() / "home").c_str(), 0755);
    // With umask 0, the 0700 modes below can only come from createPrivateFolder. The existing home
    // keeping 0755 shows that folders already present are left as they are.
    const mode_t oldMask = umask(0);
    EXPECT_EQ(createPrivateFolder(dir.path() / "home" / ".config" / "vexa"), "");
    umask(oldMask);
    EXPECT_EQ(modeOf(dir.path() / "home"), 0755u);
    EXPECT_EQ(modeOf(dir.path() / "home" / ".config"), 0700u);
    EXPECT_EQ(modeOf(dir.path() / "home" / ".config" / "vexa"), 0700u);
    // A second call on the now-existing folder succeeds with an empty message.
    EXPECT_EQ(createPrivateFolder(dir.path() / "home" / ".config" / "vexa"), "");

    const fs::path file = dir.write("file", "x");
    EXPECT_EQ(createPrivateFolder(file / "vexa"),
              "cannot create the folder " + (file / "vexa").string() + ": Not a directory");
    EXPECT_EQ(createPrivateFolder(file), file.string() + " is not a folder");
}
