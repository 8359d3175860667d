#include "framework/S3tcDecoder.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr std::uint32_t kDxt1 = 0x83F1;
constexpr std::uint32_t kDxt3 = 0x83F2;
constexpr std::uint32_t kDxt5 = 0x83F3;

std::array<std::uint8_t, 4> texel(const std::vector<std::uint8_t>& texels, int width, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {texels[i], texels[i + 1], texels[i + 2], texels[i + 3]};
}

} // namespace

// One DXT1 block of each mode: pure red (31, 0, 0) and blue (0, 0, 31) as 5:6:5 endpoints, the texels
// picking codes 0, 1, 2, 3 along the first row.
TEST(S3tcDecoder, Dxt1BlocksOfFourAndOfThreeColours) {
    // Codes 0, 1, 2, 3 in the first row (2 bits each, lowest first): 0b11100100.
    const std::uint8_t four[8] = {0x00, 0xf8, 0x1f, 0x00, 0xe4, 0, 0, 0};  // red > blue: four colours
    const std::uint8_t three[8] = {0x1f, 0x00, 0x00, 0xf8, 0xe4, 0, 0, 0}; // blue < red: three and black
    const std::vector<std::uint8_t> a = decodeS3tc(kDxt1, 4, 4, four, sizeof four);
    ASSERT_EQ(a.size(), 64u);
    EXPECT_EQ(texel(a, 4, 0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(texel(a, 4, 1, 0), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    EXPECT_EQ(texel(a, 4, 2, 0), (std::array<std::uint8_t, 4>{170, 0, 84, 255})); // 255 - 255 * 85 / 256
    EXPECT_EQ(texel(a, 4, 3, 0), (std::array<std::uint8_t, 4>{85, 0, 169, 255}));
    const std::vector<std::uint8_t> b = decodeS3tc(kDxt1, 4, 4, three, sizeof three);
    EXPECT_EQ(texel(b, 4, 2, 0), (std::array<std::uint8_t, 4>{128, 0, 128, 255})); // half-way, rounded up
    EXPECT_EQ(texel(b, 4, 3, 0), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST(S3tcDecoder, Dxt3AndDxt5Alpha) {
    // DXT3: alpha nibbles 0x0, 0xf, 0x8, 0x1 in the first row; the colour block all code 0 (white).
    const std::uint8_t dxt3[16] = {0xf0, 0x18, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0};
    const std::vector<std::uint8_t> a = decodeS3tc(kDxt3, 4, 4, dxt3, sizeof dxt3);
    EXPECT_EQ(texel(a, 4, 0, 0)[3], 0x00);
    EXPECT_EQ(texel(a, 4, 1, 0)[3], 0xff);
    EXPECT_EQ(texel(a, 4, 2, 0)[3], 0x88);
    EXPECT_EQ(texel(a, 4, 3, 0)[3], 0x11);

    // DXT5, alpha 200 > 40, codes 0, 1, 2 and 7 in the first row (3 bits each, lowest first: 0xe88):
    // the endpoints, then one and six sevenths of the way with weights 36 and 218 of 256, rounded down.
    const std::uint8_t dxt5[16] = {200, 40, 0x88, 0x0e, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0};
    const std::vector<std::uint8_t> b = decodeS3tc(kDxt5, 4, 4, dxt5, sizeof dxt5);
    EXPECT_EQ(texel(b, 4, 0, 0)[3], 200);
    EXPECT_EQ(texel(b, 4, 1, 0)[3], 40);
    EXPECT_EQ(texel(b, 4, 2, 0)[3], 177); // 200 - 160 * 36 / 256 = 177.5
    EXPECT_EQ(texel(b, 4, 3, 0)[3], 63);  // 200 - 160 * 218 / 256 = 63.75
    // Alpha 40 < 200: four steps of fifths, then 0 and 255 for codes 6 and 7.
    const std::uint8_t fifths[16] = {40, 200, 0x88, 0x0e, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0};
    const std::vector<std::uint8_t> c = decodeS3tc(kDxt5, 4, 4, fifths, sizeof fifths);
    EXPECT_EQ(texel(c, 4, 2, 0)[3], 71); // 40 + 160 * 51 / 256 = 71.9
    EXPECT_EQ(texel(c, 4, 3, 0)[3], 255);
}

// Extents that cut blocks off keep only the texels inside; anything that cannot be decoded gives
// nothing, without reading past the bytes given.
TEST(S3tcDecoder, PartialBlocksAndRefusals) {
    std::vector<std::uint8_t> blocks(2 * 2 * 8, 0);
    EXPECT_EQ(decodeS3tc(kDxt1, 5, 7, blocks.data(), blocks.size()).size(), 5u * 7u * 4u);
    EXPECT_TRUE(decodeS3tc(kDxt1, 9, 8, blocks.data(), blocks.size()).empty())
        << "3 x 2 blocks need 48 bytes";
    EXPECT_TRUE(decodeS3tc(kDxt5, 8, 8, blocks.data(), blocks.size() - 1).empty());
    EXPECT_TRUE(decodeS3tc(0x8C4D, 4, 4, blocks.data(), blocks.size()).empty());
    EXPECT_TRUE(decodeS3tc(kDxt1, 0, 4, blocks.data(), blocks.size()).empty());
    EXPECT_TRUE(decodeS3tc(kDxt1, 4, -4, blocks.data(), blocks.size()).empty());
    EXPECT_TRUE(decodeS3tc(kDxt1, 4, 4, nullptr, 8).empty());
}
