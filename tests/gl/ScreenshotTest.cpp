#include "framework/Screenshot.h"

#include "../support/GlTestContext.h"
#include "../support/OffscreenTarget.h"
#include "../support/PpmImage.h"
#include "../support/TempDir.h"

#include <climits>
#include <string>

using ScreenshotTest = GlTest;

// An odd width (rows of 15 bytes, not 4-byte aligned) and a frame whose top half differs from its
// bottom half: the file holds the frame's own pixels, top row first.
TEST_F(ScreenshotTest, WritesTheReadBufferTopRowFirst) {
    OffscreenTarget target(5, 4);
    ASSERT_TRUE(target.isComplete());
    target.clear(1, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 2, 5, 2);
    target.clear(0, 0, 1, 1);
    glDisable(GL_SCISSOR_TEST);

    TempDir dir;
    const std::string name = (dir.path() / "shot").string();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saveScreenshot(name, 5, 4));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const PpmImage image = PpmImage::read(name + ".ppm");
    ASSERT_TRUE(image.valid());
    ASSERT_EQ(image.width, 5);
    ASSERT_EQ(image.height, 4);
    for (int y = 0; y < 4; ++y) {
        const std::uint8_t* pixel = image.at(2, y);
        EXPECT_EQ(pixel[0], y < 2 ? 0 : 255) << "row " << y;
        EXPECT_EQ(pixel[2], y < 2 ? 255 : 0) << "row " << y;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Pixel memory no machine has (3.2 exabytes, or sides beyond what GL reads) is a failed save on one
// line, not the end of the program, and no file is touched.
TEST_F(ScreenshotTest, PixelsThatCannotBeAllocatedAreReportedAndNothingIsWritten) {
    TempDir dir;
    const std::string name = (dir.path() / "huge").string();
    for (unsigned int side : {1u << 30, static_cast<unsigned int>(INT_MAX) + 1u, UINT_MAX}) {
        const std::string line = "Unable to allocate the pixels of the " + std::to_string(side) + " x " +
                                 std::to_string(side) + " screenshot '" + name + ".ppm'\n";
        testing::internal::CaptureStderr();
        EXPECT_FALSE(saveScreenshot(name, side, side)) << side;
        // A checked build's allocator may add its own warning line before ours.
        const std::string err = testing::internal::GetCapturedStderr();
        const std::size_t at = err.find(line);
        EXPECT_NE(at, std::string::npos) << err;
        EXPECT_EQ(err.find("Unable"), at) << err;
        EXPECT_EQ(err.rfind("Unable"), at) << err;
        EXPECT_FALSE(std::filesystem::exists(name + ".ppm"));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
