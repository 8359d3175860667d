/*
 * Exercises Texture's DDS loading against a live context. Third-party and byte-built files must
 * reach the GPU with level 0 identical to the file's pixel bytes, and a new texture must be
 * mipmapped and left bound. Rejected files must print one line and give handle 0 without
 * disturbing the binding; bind must choose its unit only when the texture is valid; destruction
 * must delete the GL object. ScratchDds writes built files beside the test program for the length
 * of a test. compressedLevel0 and levelParameter read level 0 back, and both rebind GL_TEXTURE_2D
 * on the active unit.
 */
#include "framework/Texture.h"
#include "framework/AssetLocator.h"
#include "framework/AssetSearch.h"

#include "../support/DdsTestFile.h"
#include "../support/FileContents.h"
#include "../support/GlState.h"
#include "../support/GlTestContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A DDS file next to the test program, where the asset search finds it by its bare name. Removed again
// when the test ends.
class ScratchDds {
  public:
    // A failed write is recorded as a test failure, and the constructor still completes.
    ScratchDds(const std::string& name, const DdsTestFile& file) : name(name) {
        EXPECT_TRUE(file.writeTo(fullPath()));
    }
    // Writes the bytes exactly as given, with no DDS header added.
    ScratchDds(const std::string& name, const std::vector<std::uint8_t>& bytes) : name(name) {
        std::ofstream out(fullPath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // If the write failed there is nothing to remove; remove then returns false instead of
    // throwing.
    ~ScratchDds() { std::filesystem::remove(fullPath()); }
    // Copying is deleted, so only one object removes a given file.
    ScratchDds(const ScratchDds&) = delete;
    ScratchDds& operator=(const ScratchDds&) = delete;

    std::string fullPath() const { return (executableDirectory() / name).string(); }
    const std::string name;
};

// Level 0 as the GL holds it, compressed.
std::vector<std::uint8_t> compressedLevel0(GLuint texture) {
    // Asks the driver how many compressed bytes level 0 holds, then reads exactly that many.
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint size = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    glGetCompressedTexImage(GL_TEXTURE_2D, 0, bytes.data());
    return bytes;
}

// Reads one level-0 parameter; as a side effect, the texture becomes bound on the active unit.
GLint levelParameter(GLuint texture, GLenum name) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

} // namespace

using TextureTest = GlTest;

// Third-party files found by the asset search: level 0 reaches the GPU byte for byte.
TEST_F(TextureTest, UploadsImageMagickFilesIntact) {
    struct Case {
        const char* name;
        GLenum format;
        GLint width, height, size;
    };
    // Sizes are whole 4x4 blocks: 8x8 DXT1 is 2*2 blocks of 8 bytes = 32, 8x8 DXT5 is 4 blocks of
    // 16 = 64, and 5x3 DXT5 rounds up to 2*1 blocks = 32.
    const Case cases[] = {
        {"dxt1_8x8.dds", GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8, 8, 32},
        {"dxt5_8x8.dds", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 8, 8, 64},
        {"dxt5_5x3.dds", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 5, 3, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string relative = std::string("tests/data/dds/") + c.name;
        testing::internal::CaptureStdout();
        Texture texture(relative);
        // Empty output means no rejection line was printed for a good file.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_TRUE(texture.isValid());
        EXPECT_EQ(levelParameter(texture.getHandle(), GL_TEXTURE_INTERNAL_FORMAT),
                  static_cast<GLint>(c.format));
        EXPECT_EQ(levelParameter(texture.getHandle(), GL_TEXTURE_WIDTH), c.width);
        EXPECT_EQ(levelParameter(texture.getHandle(), GL_TEXTURE_HEIGHT), c.height);
        const std::vector<std::uint8_t> file = readFileBytes(findAssetFile(relative));
        // The pixel data starts at byte 128, after the 4-byte DDS magic and the 124-byte header,
        // and must arrive unchanged.
        EXPECT_EQ(compressedLevel0(texture.getHandle()),
                  std::vector<std::uint8_t>(file.begin() + 128, file.begin() + 128 + c.size));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Repeat wrapping and linear magnification are GL's defaults; only the minifying filter differs from
// them, so only it tells that the texture was set up.
TEST_F(TextureTest, NewTextureIsMipmappedAndStaysBound) {
    Texture texture("tests/data/dds/dxt5_8x8.dds");
    ASSERT_TRUE(texture.isValid());
    GLint bound = 0;
    // The constructor leaves its texture bound, so the parameter queries below read this texture.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(texture.getHandle()));
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    // The driver built the chain down to 1x1 (level 3 of an 8x8 image).
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 1);
}

// Files only a byte-level build covers: the DX10 extension header, DXT3, and a linear-size field of 0.
TEST_F(TextureTest, UploadsBuiltFilesFromTheirFirstPixelByte) {
    struct Case {
        const char* name;
        const char* fourCC;
        std::uint32_t dxgiFormat;
        std::uint32_t width, height;
        GLenum format;
        std::size_t size;
    };
    // DX10 files carry an extra header with the format number, and the upload must start at the
    // first pixel byte after it. Sizes: 12x4 in 8-byte blocks is 3*1*8 = 24, and 4x8 in 16-byte
    // blocks is 1*2*16 = 32.
    const Case cases[] = {
        {"texture_test_dx10_bc3.dds", "DX10", 77, 8, 8, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 64},
        {"texture_test_dx10_bc1_srgb.dds", "DX10", 72, 12, 4, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 24},
        {"texture_test_dxt3.dds", "DXT3", 0, 4, 8, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DdsTestFile file;
        file.fourCC = c.fourCC;
        file.dxgiFormat = c.dxgiFormat;
        file.width = c.width;
        file.height = c.height;
        // With no linear size in the header, the byte count must come from the width, height and
        // format.
        file.linearSize = 0;
        file.pixels = DdsTestFile::pattern(c.size, 5);
        // Written under the case's bare name next to the test program, and removed at the end of
        // the iteration.
        const ScratchDds scratch(c.name, file);

        Texture texture(c.name);
        ASSERT_TRUE(texture.isValid());
        EXPECT_EQ(levelParameter(texture.getHandle(), GL_TEXTURE_INTERNAL_FORMAT),
                  static_cast<GLint>(c.format));
        EXPECT_EQ(compressedLevel0(texture.getHandle()), file.pixels);
    }
}

TEST_F(TextureTest, RejectedFileGivesAnInvalidTextureAndOneLine) {
    DdsTestFile truncated;
    truncated.width = 8;
    truncated.height = 8;
    // The header promises 64 bytes for an 8x8 image but only 48 follow, so the file is short.
    truncated.linearSize = 64;
    truncated.pixels = DdsTestFile::pattern(48);
    DdsTestFile bc7;
    bc7.fourCC = "DX10";
    bc7.dxgiFormat = 98;
    bc7.pixels = DdsTestFile::pattern(16);
    const ScratchDds truncatedFile("texture_test_truncated.dds", truncated);
    const ScratchDds bc7File("texture_test_bc7.dds", bc7);
    // The full path, as the rejection line prints it.
    const std::string uncompressed = findAssetFile("tests/data/dds/rgb_uncompressed_8x8.dds");

    struct Case {
        std::string relative;
        std::string line;
    };
    const Case cases[] = {
        {"texture_test_truncated.dds",
         "Unable to load DDS image file from path[" + truncatedFile.fullPath() + "]\n"},
        {"texture_test_bc7.dds",
         "Unable to load DDS image file [" + bc7File.fullPath() + "] due to an unsupported format.\n"},
        {"tests/data/dds/rgb_uncompressed_8x8.dds",
         "Unable to load DDS image file [" + uncompressed + "] due to an unsupported format.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        GLint before = 0;
        // The binding before loading; a rejected load must leave it as it was.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &before);
        testing::internal::CaptureStdout();
        {
            // Destroyed inside the capture, so the expected text also shows that the destructor
            // prints nothing.
            Texture texture(c.relative);
            EXPECT_FALSE(texture.isValid());
            EXPECT_EQ(texture.getHandle(), 0u);
        }
        // Exactly one line; the truncated file's wording differs from the unsupported-format
        // wording.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        GLint after = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &after);
        EXPECT_EQ(after, before);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(TextureTest, BindSelectsTheUnitOnlyForAValidTexture) {
    GLuint other = 0;
    glGenTextures(1, &other);
    // Unit 0 holds a foreign texture and unit 3 is active, so any change bind makes to either one
    // shows.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, other);
    glActiveTexture(GL_TEXTURE3);

    testing::internal::CaptureStdout();
    const Texture invalid("tests/data/dds/rgb_uncompressed_8x8.dds");
    // Discards the rejection line the invalid file prints.
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(invalid.isValid());
    // Re-selected right before bind, so only bind could move the active unit.
    glActiveTexture(GL_TEXTURE3);
    invalid.bind(0);
    // An invalid texture's bind changes neither the active unit nor unit 0's binding.
    EXPECT_EQ(activeUnit(), GL_TEXTURE3);
    EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(other));

    const Texture valid("tests/data/dds/dxt1_8x8.dds");
    ASSERT_TRUE(valid.isValid());
    // A valid bind selects unit 2 and binds there, leaving unit 0 untouched.
    valid.bind(2);
    EXPECT_EQ(activeUnit(), GL_TEXTURE2);
    EXPECT_EQ(boundTexture(GL_TEXTURE2), static_cast<GLint>(valid.getHandle()));
    EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(other));
    glDeleteTextures(1, &other);
}

TEST_F(TextureTest, DestructionDeletesTheGlTexture) {
    GLuint handle = 0;
    {
        const Texture texture("tests/data/dds/dxt1_8x8.dds");
        handle = texture.getHandle();
        EXPECT_TRUE(glIsTexture(handle));
    }
    // The name no longer refers to a texture once the Texture is gone.
    EXPECT_FALSE(glIsTexture(handle));
}

// The game's own textures, as the start-up loads them: each must give a valid texture.
TEST_F(TextureTest, GameTexturesAllLoad) {
    const char* const names[] = {
        "floor_tiles",         "key_diffuse",        "maze_diffuse", "lightmap",
        "door_diffuse",        "lava_diffuse",       "wood_texture", "game_over_transparent",
        "you_won_transparent", "paused_transparent", "key_hud"};
    for (const char* name : names) {
        const std::string relative = std::string("assets/textures/") + name + ".dds";
        SCOPED_TRACE(relative);
        // A missing file would end the process; report it as this test's failure instead.
        if (findAssetFile(relative).empty()) {
            ADD_FAILURE() << "missing";
            continue;
        }
        testing::internal::CaptureStdout();
        const Texture texture(relative);
        // Empty output means no file was rejected.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(texture.isValid());
        EXPECT_GT(levelParameter(texture.getHandle(), GL_TEXTURE_WIDTH), 0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The anchors require the message to be the whole of standard error, a single line.
TEST(TextureDeathTest, PathTheAssetSearchCannotFindIsFatal) {
    // The message goes to standard output; the death test matches standard error, so the child sends
    // one to the other. End of input stands for the player's key press.
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "r", stdin);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            Texture texture("assets/textures/no_such_texture.dds");
        },
        testing::ExitedWithCode(1), "^Could not find texture file: assets/textures/no_such_texture.dds\n$");
}
