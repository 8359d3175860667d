/*
 * Tests VideoTexture's loading of numbered PNG frames from a folder. The sequence starts at
 * frame_0001 and stops at the first number that is missing or cannot be decoded; frames loop by
 * index, and each frame becomes an RGB texture. Frames are written with stb_image_write into a
 * TempDir. loadVideo captures what construction prints and moves the video out with it, and
 * readRgb reads level 0 back with tight rows.
 */
#include "render/VideoTexture.h"

#include "../support/GlTestContext.h"
#include "../support/TempDir.h"

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// ASSERT_NE in a void helper ends only this helper on failure, not the calling test. The row
// stride is width times components, so rows are tight.
void writeFrame(const TempDir& dir, const std::string& name, int width, int height, int components,
                const std::vector<unsigned char>& pixels) {
    const std::string path = (dir.path() / name).string();
    ASSERT_NE(stbi_write_png(path.c_str(), width, height, components, pixels.data(), width * components), 0);
}

void writeSolidFrame(const TempDir& dir, const std::string& name, unsigned char value) {
    writeFrame(dir, name, 4, 4, 3, std::vector<unsigned char>(4 * 4 * 3, value));
}

// Holds the video together with what its construction printed.
struct Loaded {
    VideoTexture video;
    std::string out;
};

// Only construction is captured; the video is moved out, so VideoTexture must be movable.
Loaded loadVideo(const TempDir& dir) {
    testing::internal::CaptureStdout();
    VideoTexture video(dir.path().string());
    return {std::move(video), testing::internal::GetCapturedStdout()};
}

std::vector<unsigned char> readRgb(GLuint texture, int width, int height) {
    // Rows are width*3 bytes. Pack alignment 1 keeps e.g. a 5-pixel row at 15 bytes instead of
    // padding it to 16, and the default of 4 is put back afterwards.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3), 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

} // namespace

using VideoTextureTest = GlTest;

TEST_F(VideoTextureTest, SequenceEndsAtFirstMissingNumberAndLoops) {
    TempDir dir;
    writeSolidFrame(dir, "frame_0001.png", 10);
    writeSolidFrame(dir, "frame_0002.png", 20);
    // Frame 3 is missing, so frame 4 is never read.
    writeSolidFrame(dir, "frame_0004.png", 40);
    Loaded loaded = loadVideo(dir);
    EXPECT_EQ(loaded.out, "Loaded 2 video frames.\n");
    VideoTexture& video = loaded.video;
    EXPECT_EQ(video.brokenFrame(), "") << "a missing number ends the video as planned";
    ASSERT_EQ(video.frameCount(), 2u);

    // Index 2, past the last of two frames, is expected to give frame 0 again, value 10.
    const std::vector<unsigned char> expectedValues = {10, 20, 10};
    for (std::size_t index = 0; index < expectedValues.size(); ++index) {
        SCOPED_TRACE(testing::Message() << "frame " << index);
        ASSERT_NE(video.frameTexture(index), 0u);
        EXPECT_EQ(readRgb(video.frameTexture(index), 4, 4)[0], expectedValues[index]);
    }
}

// A frame that is there but cannot be decoded ends the video too, but not silently: the line names it
// and the frames kept, and the video says which frame broke it.
TEST_F(VideoTextureTest, ABrokenFrameEndsTheSequenceAndIsNamed) {
    struct Case {
        const char* what;
        void (*breakFrame)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"not a PNG", [](const std::filesystem::path& file) { std::ofstream(file) << "not a picture"; }},
        {"an empty file", [](const std::filesystem::path& file) { std::ofstream{file}; }},
        {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); }},
        {"a link to nothing",
         [](const std::filesystem::path& file) {
             // A link whose target does not exist.
             std::filesystem::create_symlink(file.string() + ".gone", file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeSolidFrame(dir, "frame_0001.png", 10);
        writeSolidFrame(dir, "frame_0002.png", 20);
        const std::filesystem::path third = dir.path() / "frame_0003.png";
        c.breakFrame(third);
        // Frame 4 is valid but lies past the broken frame, so it is not loaded.
        writeSolidFrame(dir, "frame_0004.png", 40);
        Loaded loaded = loadVideo(dir);
        EXPECT_EQ(loaded.out, "ERROR: Failed to decode video frame '" + third.string() +
                                  "'. The video keeps the 2 frames before it.\nLoaded 2 video frames.\n");
        EXPECT_EQ(loaded.video.frameCount(), 2u);
        EXPECT_EQ(loaded.video.brokenFrame(), third.string());
        // Moving keeps the account with the frames.
        const VideoTexture moved(std::move(loaded.video));
        EXPECT_EQ(moved.brokenFrame(), third.string());
        // The moved-from video is expected to report no broken frame.
        EXPECT_EQ(loaded.video.brokenFrame(), "");
    }
}

TEST_F(VideoTextureTest, EmptyFolderGivesNoTexture) {
    TempDir dir;
    writeSolidFrame(dir, "frame_0002.png", 20); // without frame 1 nothing loads
    Loaded loaded = loadVideo(dir);
    EXPECT_EQ(loaded.out, "Loaded 0 video frames.\n");
    // Any index, even one past the count, gives texture 0 when no frame loaded.
    for (std::size_t index : {0u, 1u, 7u})
        EXPECT_EQ(loaded.video.frameTexture(index), 0u);
}

// Frames are always stored as RGB, whatever the file holds, and rows of 15 bytes arrive unshifted.
TEST_F(VideoTextureTest, FramesBecomeTightRgbTexturesWithoutMipmaps) {
    const int width = 5;
    const int height = 3;
    std::vector<unsigned char> rgb(width * height * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(11 + 37 * i);
    std::vector<unsigned char> grey(width * height);
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<unsigned char>(5 + 13 * i);
    std::vector<unsigned char> greyAsRgb;
    for (unsigned char value : grey)
        greyAsRgb.insert(greyAsRgb.end(), {value, value, value});

    TempDir dir;
    writeFrame(dir, "frame_0001.png", width, height, 3, rgb);
    writeFrame(dir, "frame_0002.png", width, height, 1, grey);
    Loaded loaded = loadVideo(dir);
    ASSERT_EQ(loaded.video.frameCount(), 2u);

    EXPECT_EQ(readRgb(loaded.video.frameTexture(0), width, height), rgb);
    GLint value = 0;
    // readRgb left frame 0 bound, so these filter queries read frame 0's parameters.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 4) << "the unpack alignment is restored";

    EXPECT_EQ(readRgb(loaded.video.frameTexture(1), width, height), greyAsRgb);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
