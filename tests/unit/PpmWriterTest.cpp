#include "framework/PpmWriter.h"

#include "../support/FileContents.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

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

TEST(PpmWriter, UncreatableFileIsReportedAndNothingWritten) {
    TempDir dir;
    const std::uint8_t pixel[] = {1, 2, 3};
    const auto path = dir.path() / "no-such-folder" / "shot.ppm";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writePpm(path.string(), 1, 1, pixel));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path.string()), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
}
