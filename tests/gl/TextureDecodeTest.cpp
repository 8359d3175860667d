/*
 * Compares the CPU S3TC decoder with the driver's own decoding. Each game texture is loaded both
 * compressed and decoded, and every mip level of the two is read back as RGBA8 bytes. Seeded
 * random block data at several extents is decoded by decodeS3tc and also uploaded compressed and
 * read back. levelAsRgba8 does every readback, so both sides are compared in the same byte layout.
 */
#include "framework/AssetSearch.h"
#include "framework/DDSImage.h"
#include "framework/S3tcDecoder.h"
#include "framework/Texture.h"

#include "../support/GlTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Leaves the texture bound on the active unit and the pack alignment at 1; the vector holds
// width*height RGBA bytes of the requested level.
std::vector<std::uint8_t> levelAsRgba8(GLuint texture, int level) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

} // namespace

// Decoded at load, every level of every game texture holds the texels the compressed one samples.
TEST(TextureDecode, EveryLevelKeepsTheCompressedTexels) {
    GlTestContext gl;
    ASSERT_TRUE(gl.isReady());
    for (const char* name :
         {"door_diffuse", "floor_tiles", "game_over_transparent", "key_diffuse", "key_hud", "lava_diffuse",
          "lightmap", "maze_diffuse", "paused_transparent", "wood_texture", "you_won_transparent"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string("assets/textures/") + name + ".dds";
        // The same file is loaded twice, once as compressed blocks and once decoded on the CPU,
        // and must give two distinct GL textures.
        const Texture compressed(path, TextureUpload::Compressed);
        const Texture decoded(path, TextureUpload::Decoded);
        ASSERT_TRUE(compressed.isValid() && decoded.isValid());
        EXPECT_NE(compressed.getHandle(), decoded.getHandle());
        glBindTexture(GL_TEXTURE_2D, decoded.getHandle());
        GLint internalFormat = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
        EXPECT_EQ(internalFormat, GL_RGBA8);
        // Walks down the mip chain until a 1x1 level, whose RGBA8 bytes number 4; e.g. an 8x8
        // texture reads levels of 256, 64, 16 and 4 bytes and stops after level 3. Twenty levels
        // bound the loop.
        for (int level = 0; level < 20; ++level) {
            const std::vector<std::uint8_t> want = levelAsRgba8(compressed.getHandle(), level);
            EXPECT_EQ(levelAsRgba8(decoded.getHandle(), level), want) << "level " << level;
            if (want.size() == 4)
                break;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Blocks of every kind the game decodes, at random and at extents that cut blocks off: decoded here
// exactly as the driver decodes them when the texture is read back.
TEST(TextureDecode, RandomBlocksDecodeAsTheDriverDecodesThem) {
    GlTestContext gl;
    ASSERT_TRUE(gl.isReady());
    // A fixed seed, so every run uploads the same block bytes.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        // A linear congruential step; only the top byte is returned, since the low bits of such a
        // generator repeat quickly.
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(state >> 24);
    };
    struct Case {
        std::uint32_t format;
        std::size_t blockBytes;
        int width;
        int height;
    };
    // Each format is paired with its block size; the 13x6 and 7x9 extents cut blocks off at the
    // image edge.
    for (const Case& c : {Case{0x83F1, 8, 64, 32}, Case{0x83F1, 8, 13, 6}, Case{0x83F2, 16, 32, 32},
                          Case{0x83F3, 16, 64, 64}, Case{0x83F3, 16, 7, 9}}) {
        SCOPED_TRACE(c.format);
        // Extents round up to whole 4x4 blocks, e.g. 13x6 at 8 bytes a block is 4*2*8 = 64 bytes,
        // and 7x9 at 16 bytes is 2*3*16 = 96.
        std::vector<std::uint8_t> blocks(((c.width + 3) / 4) * ((c.height + 3) / 4) * c.blockBytes);
        for (std::uint8_t& byte : blocks)
            byte = next();
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, c.format, c.width, c.height, 0,
                               static_cast<GLsizei>(blocks.size()), blocks.data());
        // The driver's readback of the uploaded blocks is the expected output, so decodeS3tc must
        // match it byte for byte, including texels inside the partly covered edge blocks.
        EXPECT_EQ(decodeS3tc(c.format, c.width, c.height, blocks.data(), blocks.size()),
                  levelAsRgba8(texture, 0));
        glDeleteTextures(1, &texture);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
