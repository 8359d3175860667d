/*
 * Tests loadTextureFile on a real GL context. Each test writes PNGs with stb_image_write into a
 * temporary directory, loads them by a path relative to that directory while capturing stdout, and
 * compares the bound texture's level 0, filters and mipmap levels with what was written. The load
 * helper returns both the owning handle and the printed text, so a test can check the message and
 * the name even when the image cannot be read. readLevel0 and texParameter act on whatever is
 * bound to GL_TEXTURE_2D, so they depend on the loader leaving its texture bound.
 */
#include "render/ImageTexture.h"

#include "../support/GlTestContext.h"
#include "../support/TempDir.h"

#include <stb_image_write.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Deterministic, distinct bytes so that a shifted row shows up in a comparison.
std::vector<unsigned char> patternPixels(int width, int height, int components) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * components));
    // Byte i is (17 + 29 i) mod 256, giving 17, 46, 75 and so on; 29 is odd, so no two of the
    // first 256 bytes match, and the largest image here (5 x 3 x 4 = 60 bytes) never repeats a
    // value.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(17 + 29 * i);
    return pixels;
}

std::string writePng(const TempDir& dir, const std::string& name, int width, int height, int components,
                     const std::vector<unsigned char>& pixels) {
    const std::string path = (dir.path() / name).string();
    // The stride is width * components, so rows are tightly packed like patternPixels. EXPECT
    // rather than ASSERT, because gtest's fatal assertions only compile in functions returning
    // void.
    EXPECT_NE(stbi_write_png(path.c_str(), width, height, components, pixels.data(), width * components), 0);
    return path;
}

struct Loaded {
    GlHandle texture;
    std::string out;
};

Loaded load(const std::string& path, const std::string& directory) {
    testing::internal::CaptureStdout();
    // Capture wraps only the call, so the output holds just the loader's lines; the handle is
    // moved out because it owns the name.
    GlHandle texture = loadTextureFile(path.c_str(), directory);
    return {std::move(texture), testing::internal::GetCapturedStdout()};
}

// Level 0 of the texture bound to GL_TEXTURE_2D, read back tightly packed.
std::vector<unsigned char> readLevel0(GLenum format, int width, int height, int components) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * components), 0);
    // Alignment 1 keeps a 5-byte row from being padded to 8 on read-back; 4 is then restored as
    // GL's default.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

GLint texParameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

} // namespace

using ImageTextureTest = GlTest;

TEST_F(ImageTextureTest, GreyImageBecomesRedOnlyTexture) {
    TempDir dir;
    const std::vector<unsigned char> grey = {0, 64, 128, 255};
    writePng(dir, "grey.png", 2, 2, 1, grey);
    const Loaded loaded = load("grey.png", dir.path().string());
    EXPECT_EQ(loaded.out, "");

    // GL fills the missing green and blue with 0 and alpha with 255 when a red-only texture is
    // read as RGBA. Equal RGB channels would instead show a luminance upload.
    const std::vector<unsigned char> rgba = readLevel0(GL_RGBA, 2, 2, 4);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rgba[4 * i + 0], grey[i]);
        EXPECT_EQ(rgba[4 * i + 1], 0);
        EXPECT_EQ(rgba[4 * i + 2], 0);
        EXPECT_EQ(rgba[4 * i + 3], 255);
    }
}

// Five pixels per row gives rows of 5, 10, 15 and 20 bytes: only the last is a multiple of 4. Each
// image must arrive unshifted, with its channels in the mapped format.
TEST_F(ImageTextureTest, OddRowSizesUploadExactlyTheImage) {
    struct Case {
        int components;
        GLenum format;
    };
    const Case cases[] = {{1, GL_RED}, {2, GL_RG}, {3, GL_RGB}, {4, GL_RGBA}};
    const int width = 5;
    const int height = 3;
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.components << " components");
        const std::vector<unsigned char> pixels = patternPixels(width, height, c.components);
        const std::string name = "image" + std::to_string(c.components) + ".png";
        writePng(dir, name, width, height, c.components, pixels);

        const Loaded loaded = load(name, dir.path().string());
        EXPECT_EQ(loaded.out, "");
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), loaded.texture.get()) << "the texture stays bound";
        EXPECT_EQ(readLevel0(c.format, width, height, c.components), pixels);

        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4) << "the unpack alignment is restored";

        GLint level1Width = 0;
        // Level 1 of a 5-pixel-wide image is floor(5 / 2) = 2 wide, so a nonzero width means a
        // mipmap chain exists.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1Width);
        EXPECT_EQ(level1Width, 2) << "mipmaps are generated";
        // Repeat wrapping and linear magnification are GL's defaults, so reading them back tells
        // nothing; the minifying filter differs from its default and shows the mipmaps are used.
        EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(ImageTextureTest, UnreadableImagePrintsMaterialPathAndStillGivesName) {
    TempDir dir;
    dir.write("not_an_image.png", "plain text, not a PNG");
    // The printed line names each path as passed, not joined with the directory, even with a
    // backslash in it.
    const std::string cases[] = {"missing.png", "not_an_image.png", "sub\\dir.png"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        const Loaded loaded = load(path, dir.path().string());
        EXPECT_EQ(loaded.out, "Texture failed to load at path: " + path + "\n");
        // A failed load still returns a nonzero, owned texture name.
        EXPECT_NE(loaded.texture.get(), 0u);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
