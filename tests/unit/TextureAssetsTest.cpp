// The committed DDS textures: well-formed headers that match their pixel data, the block format each
// use needs, readable by the game's own reader, and pixels that make sense for their use.

#include "framework/DDSImage.h"

#include "../support/FileContents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Uses the VEXA_SOURCE_DIR macro, so the tests read the textures in the source tree.
static const std::filesystem::path textureDir =
    std::filesystem::path(VEXA_SOURCE_DIR) / "assets" / "textures";

// Reads a little-endian 32-bit value at offset, and the caller must keep offset + 4 within b. For
// example, bytes 7C 00 00 00 give 124.
static std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t offset) {
    return static_cast<std::uint32_t>(b[offset]) | static_cast<std::uint32_t>(b[offset + 1]) << 8 |
           static_cast<std::uint32_t>(b[offset + 2]) << 16 | static_cast<std::uint32_t>(b[offset + 3]) << 24;
}

// A power of two has a single set bit, which n & (n - 1) clears. For example, 64 & 63 = 0 but 96 &
// 95 = 64. Zero is excluded explicitly.
static bool isPowerOfTwo(std::uint32_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// Overlays need an alpha channel; every other surface is opaque.
static const std::set<std::string> withAlpha = {"game_over_transparent.dds", "you_won_transparent.dds",
                                                "paused_transparent.dds", "key_hud.dds"};

// The list names each file expected, because the directory scan below would still pass with one of
// them missing.
TEST(TextureAssets, EveryTextureTheGameLoadsIsCommitted) {
    for (const char* name :
         {"floor_tiles.dds", "key_diffuse.dds", "maze_diffuse.dds", "lightmap.dds", "door_diffuse.dds",
          "lava_diffuse.dds", "wood_texture.dds", "game_over_transparent.dds", "you_won_transparent.dds",
          "paused_transparent.dds", "key_hud.dds"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(textureDir / name)) << name;
    }
}

// Scans every .dds file in the directory, so textures not in the list are checked too. At least
// one file must be found.
TEST(TextureAssets, HeadersAreWellFormedAndMatchThePixelData) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(textureDir)) {
        if (entry.path().extension() != ".dds") {
            continue;
        }
        ++checked;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> b = readFileBytes(entry.path());
        // 128 bytes are the four-byte magic plus the 124-byte header, and the pixel data starts
        // right after them.
        ASSERT_GE(b.size(), 128u);
        EXPECT_EQ(std::memcmp(b.data(), "DDS ", 4), 0);
        EXPECT_EQ(u32(b, 4), 124u) << "header size";
        const std::uint32_t flags = u32(b, 8);
        const std::uint32_t required =
            0x1 | 0x2 | 0x4 | 0x1000 | 0x80000; // caps, height, width, format, linear size
        EXPECT_EQ(flags & required, required);
        const std::uint32_t height = u32(b, 12);
        const std::uint32_t width = u32(b, 16);
        EXPECT_TRUE(isPowerOfTwo(width) && isPowerOfTwo(height)) << width << " x " << height;
        EXPECT_EQ(u32(b, 76), 32u) << "pixel format size";
        EXPECT_NE(u32(b, 80) & 0x4u, 0u) << "pixel format must be given by a FourCC";
        const std::string fourCC(reinterpret_cast<const char*>(b.data()) + 84, 4);
        const bool alpha = withAlpha.count(name) > 0;
        EXPECT_EQ(fourCC, alpha ? "DXT5" : "DXT1");

        // DXT1 stores a 4 x 4 block in 8 bytes, and DXT5 adds 8 bytes of alpha for 16. Partial
        // edge blocks round up. For example, a 256 x 128 DXT1 image takes 64 * 32 * 8 = 16384
        // bytes.
        const std::uint32_t blockBytes = fourCC == "DXT1" ? 8 : 16;
        const std::uint32_t topLevel =
            std::max(1u, (width + 3) / 4) * std::max(1u, (height + 3) / 4) * blockBytes;
        EXPECT_EQ(u32(b, 20), topLevel) << "linear size";
        // Any further mip levels must be complete, and nothing may trail them.
        std::size_t expected = 128 + topLevel;
        // The level count at offset 28 is used only when flag 0x20000 is set, and a stored 0
        // counts as one level. Each further level halves both sides, down to 1, and adds its
        // blocks. For example, 8 x 4 DXT1 with 3 levels takes 16 + 8 + 8 = 32 bytes.
        const std::uint32_t mips = (flags & 0x20000) ? std::max(1u, u32(b, 28)) : 1u;
        for (std::uint32_t level = 1, w = width, h = height; level < mips; ++level) {
            w = std::max(1u, w / 2);
            h = std::max(1u, h / 2);
            expected += std::max(1u, (w + 3) / 4) * std::max(1u, (h + 3) / 4) * blockBytes;
        }
        EXPECT_EQ(b.size(), expected) << "file length";

        // The game's reader takes the same view of the file.
        DDSError error = DDSError::None;
        // The reader must agree with the raw header on width, height, top-level size and format.
        // The expected format value depends on whether the file needs alpha.
        const DDSImage image = DDSImage::parse(b.data(), b.size(), error);
        EXPECT_EQ(error, DDSError::None);
        EXPECT_EQ(image.width, static_cast<std::int32_t>(width));
        EXPECT_EQ(image.height, static_cast<std::int32_t>(height));
        EXPECT_EQ(image.size, static_cast<std::int32_t>(topLevel));
        EXPECT_EQ(image.format, alpha ? 0x83F3u : 0x83F1u);
    }
    EXPECT_GE(checked, 1) << "no DDS files in " << textureDir.string();
}

// Expands a 5:6:5 colour to 8 bits per channel.
static void rgb565(std::uint16_t c, int rgb[3]) {
    // Scaling by 255 / 31 maps 0 to 0 and 31 to 255, truncating in between, so 16 gives 131.
    rgb[0] = ((c >> 11) & 31) * 255 / 31;
    rgb[1] = ((c >> 5) & 63) * 255 / 63;
    rgb[2] = (c & 31) * 255 / 31;
}

// Decodes the top level to RGBA, first row first. Colour blocks follow the S3TC rules, including
// DXT1's three-colour mode whose fourth index is transparent black. Empty when the file is too short.
static std::vector<std::uint8_t> decode(const std::vector<std::uint8_t>& b, int& width, int& height) {
    // The size check below also covers the block data, so a short file yields an empty vector
    // instead of a read past its end.
    if (b.size() < 128) {
        return {};
    }
    height = static_cast<int>(u32(b, 12));
    width = static_cast<int>(u32(b, 16));
    const bool dxt5 = std::memcmp(b.data() + 84, "DXT5", 4) == 0;
    const std::size_t blocks = static_cast<std::size_t>((width + 3) / 4) * ((height + 3) / 4);
    if (width <= 0 || height <= 0 || b.size() < 128 + blocks * (dxt5 ? 16 : 8)) {
        return {};
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    std::size_t at = 128;
    for (int by = 0; by < (height + 3) / 4; ++by) {
        for (int bx = 0; bx < (width + 3) / 4; ++bx) {
            int alpha[16];
            std::fill(alpha, alpha + 16, 255);
            if (dxt5) {
                // Two 8-bit alpha endpoints start each DXT5 block. When a0 > a1, six more values
                // interpolate in sevenths. Otherwise four interpolate in fifths, followed by 0 and
                // 255. For example, a0 = 255 and a1 = 0 give a[2] = 6 * 255 / 7 = 218.
                int a[8] = {b[at], b[at + 1]};
                for (int i = 2; i < 8; ++i) {
                    a[i] = a[0] > a[1] ? ((8 - i) * a[0] + (i - 1) * a[1]) / 7
                                       : (i < 6 ? ((6 - i) * a[0] + (i - 1) * a[1]) / 5 : (i == 6 ? 0 : 255));
                }
                // The next six bytes hold sixteen 3-bit indices, and pixel i's index sits at bits
                // 3i to 3i + 2.
                std::uint64_t bits = 0;
                for (int i = 0; i < 6; ++i) {
                    bits |= static_cast<std::uint64_t>(b[at + 2 + i]) << (8 * i);
                }
                for (int i = 0; i < 16; ++i) {
                    alpha[i] = a[(bits >> (3 * i)) & 7];
                }
                at += 8;
            }
            const std::uint16_t c0 = static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
            const std::uint16_t c1 = static_cast<std::uint16_t>(b[at + 2] | b[at + 3] << 8);
            int p[4][4];
            rgb565(c0, p[0]);
            rgb565(c1, p[1]);
            // DXT5 colour blocks always use four colours. DXT1 uses three colours plus transparent
            // black when c0 <= c1.
            const bool fourColours = dxt5 || c0 > c1;
            for (int k = 0; k < 3; ++k) {
                p[2][k] = fourColours ? (2 * p[0][k] + p[1][k]) / 3 : (p[0][k] + p[1][k]) / 2;
                p[3][k] = fourColours ? (p[0][k] + 2 * p[1][k]) / 3 : 0;
            }
            p[0][3] = p[1][3] = p[2][3] = 255;
            p[3][3] = fourColours ? 255 : 0;
            // Holds sixteen 2-bit indices, with pixel i at bits 2i, in rows of four.
            const std::uint32_t indices = u32(b, at + 4);
            for (int i = 0; i < 16; ++i) {
                const int x = bx * 4 + i % 4;
                const int y = by * 4 + i / 4;
                // Pixels of edge blocks that lie beyond the image are skipped, but the block still
                // consumes its bytes.
                if (x >= width || y >= height) {
                    continue;
                }
                const int* c = p[(indices >> (2 * i)) & 3];
                std::uint8_t* dst = &out[(static_cast<std::size_t>(y) * width + x) * 4];
                dst[0] = static_cast<std::uint8_t>(c[0]);
                dst[1] = static_cast<std::uint8_t>(c[1]);
                dst[2] = static_cast<std::uint8_t>(c[2]);
                dst[3] = static_cast<std::uint8_t>(dxt5 ? alpha[i] : c[3]);
            }
            at += 8;
        }
    }
    return out;
}

// Alpha below 16 counts as transparent and above 240 as opaque. Values in between count as
// neither.
TEST(TextureAssets, OpaqueSurfacesHaveNoHolesAndOverlaysAreSeeThrough) {
    for (const auto& entry : std::filesystem::directory_iterator(textureDir)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".dds") {
            continue;
        }
        SCOPED_TRACE(name);
        int width = 0;
        int height = 0;
        const std::vector<std::uint8_t> rgba = decode(readFileBytes(entry.path()), width, height);
        ASSERT_FALSE(rgba.empty()) << "too short for its header's size";
        std::size_t transparent = 0;
        std::size_t opaque = 0;
        for (std::size_t i = 3; i < rgba.size(); i += 4) {
            transparent += rgba[i] < 16;
            opaque += rgba[i] > 240;
        }
        const std::size_t pixels = rgba.size() / 4;
        if (withAlpha.count(name)) {
            // Overlays let the scene show around the artwork, and the artwork itself is solid.
            EXPECT_GT(opaque, pixels / 50);
            EXPECT_LT(opaque, pixels * 9 / 10);
        } else {
            // A DXT1 texel in three-colour mode's fourth slot would show as a black hole.
            EXPECT_EQ(transparent, 0u);
        }
    }
}

TEST(TextureAssets, KeyIconHasATransparentBackgroundAroundASolidKey) {
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> rgba = decode(readFileBytes(textureDir / "key_hud.dds"), width, height);
    ASSERT_GT(width, 8);
    ASSERT_GT(height, 8);
    // Gives the alpha of texel (x, y), with rows counted from the first stored row.
    auto alphaAt = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; };
    // Corners are clear, so only the key shows in the screen's corner.
    EXPECT_LT(alphaAt(0, 0), 16);
    EXPECT_LT(alphaAt(width - 1, 0), 16);
    EXPECT_LT(alphaAt(0, height - 1), 16);
    EXPECT_LT(alphaAt(width - 1, height - 1), 16);
    // The key's shaft crosses the middle row from the bow towards the right edge.
    int solid = 0;
    for (int x = 0; x < width; ++x) {
        solid += alphaAt(x, height / 2) > 240;
    }
    // More than a third of the middle row must be solid.
    EXPECT_GT(solid, width / 3);
}
