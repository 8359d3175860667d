#include "framework/PpmWriter.h"

#include "../support/FileContents.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

TEST(PpmWriter, TwoByOneRedAndBlack) {
    const std::uint8_t pixels[] = {255, 0, 0, 0, 0, 0};
    EXPECT_EQ(encodePpm(2, 1, pixels), "P3\n2 1\n255\n255   0   0   0   0   0 \n");
}

TEST(PpmWriter, TopRowFirstWithOddWidth) {
    // Bottom-up input as OpenGL returns it: row 0 is the bottom of the image.
    const std::uint8_t pixels[] = {
        1,  2,  3,  4,   5,   6,   7, 8,  9,   // bottom row
        10, 20, 30, 100, 200, 255, 0, 99, 128, // top row
    };
    EXPECT_EQ(encodePpm(3, 2, pixels), "P3\n3 2\n255\n"
                                       " 10  20  30 100 200 255   0  99 128 \n"
                                       "  1   2   3   4   5   6   7   8   9 \n");
}

TEST(PpmWriter, FileMatchesEncodingAndLinesHaveFixedWidth) {
    TempDir dir;
    const int width = 131; // not a multiple of 4, several write bands tall
    const int height = 150;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7 % 256);
    const auto path = dir.path() / "shot.ppm";
    ASSERT_TRUE(writePpm(path.string(), width, height, pixels.data()));
    const std::string text = readTextFile(path);
    EXPECT_EQ(text, encodePpm(width, height, pixels.data()));
    const std::size_t bodyStart = std::string("P3\n131 150\n255\n").size();
    EXPECT_EQ(text.size(), bodyStart + static_cast<std::size_t>(height) * (12 * width + 1));
}

// Each failure is one line naming the path and the system's reason, and the writer says it failed.
// A full device takes both ways a write can fail: a small image is only buffered until the close, a
// large one fails at its first write.
TEST(PpmWriter, FilesThatCannotBeWrittenAreReportedOnOneLine) {
    TempDir dir;
    struct Case {
        const char* what;
        std::filesystem::path path;
        int side; // pixels
        std::string line;
    };
    const auto missing = dir.path() / "no-such-folder" / "shot.ppm";
    const std::vector<Case> cases = {
        {"missing folder", missing, 1,
         "Unable to create screenshot file '" + missing.string() + "': " + std::strerror(ENOENT)},
        {"full device, small image", "/dev/full", 1,
         "Unable to write screenshot file '/dev/full': " + std::string(std::strerror(ENOSPC))},
        {"full device, large image", "/dev/full", 300,
         "Unable to write screenshot file '/dev/full': " + std::string(std::strerror(ENOSPC))},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.side) * c.side * 3, 7);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(writePpm(c.path.string(), c.side, c.side, pixels.data())) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line + "\n") << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Root may write into a read-only folder, so the case needs an ordinary user; the game-process tests
// cover a folder nobody can create files in.
TEST(PpmWriter, ReadOnlyFolderIsReported) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, which may write into a read-only folder";
    TempDir dir;
    const auto locked = dir.path() / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::uint8_t pixel[] = {1, 2, 3};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writePpm((locked / "shot.ppm").string(), 1, 1, pixel));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to create screenshot file '" +
                                                          (locked / "shot.ppm").string() +
                                                          "': " + std::strerror(EACCES) + "\n");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}
