#include "framework/S3tcDecoder.h"

#include <array>

namespace {

constexpr std::uint32_t kDxt1 = 0x83F1;
constexpr std::uint32_t kDxt3 = 0x83F2;
constexpr std::uint32_t kDxt5 = 0x83F3;

using Texel = std::array<std::uint8_t, 4>;

// A 5:6:5 colour with each field widened to 8 bits by repeating its top bits.
Texel widened(std::uint16_t c) {
    return {static_cast<std::uint8_t>(((c >> 8) & 0xf8) | ((c >> 13) & 0x7)),
            static_cast<std::uint8_t>(((c >> 3) & 0xfc) | ((c >> 9) & 0x3)),
            static_cast<std::uint8_t>(((c << 3) & 0xf8) | ((c >> 2) & 0x7)), 255};
}

// a + (b - a) * weight / 256, rounded down, as the driver blends 8-bit values.
std::uint8_t blend(int a, int b, int weight) {
    const int step = (b - a) * weight;
    return static_cast<std::uint8_t>(a + (step >= 0 ? step >> 8 : -((-step + 255) >> 8)));
}

// The colour block's four colours, the in-between ones a third (85/256) and two thirds (170/256) of
// the way. DXT1 blocks whose first endpoint is not the larger have three, the middle one half-way
// (rounded up), and transparent black.
std::array<Texel, 4> palette(const std::uint8_t* block, bool threeColourMode) {
    const std::uint16_t c0 = static_cast<std::uint16_t>(block[0] | (block[1] << 8));
    const std::uint16_t c1 = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
    const Texel a = widened(c0);
    const Texel b = widened(c1);
    std::array<Texel, 4> colours{a, b, Texel{}, Texel{}};
    const bool fourColours = !threeColourMode || c0 > c1;
    for (int k = 0; k < 3; ++k) {
        colours[2][k] =
            fourColours ? blend(a[k], b[k], 85) : static_cast<std::uint8_t>((a[k] + b[k] + 1) / 2);
        colours[3][k] = fourColours ? blend(a[k], b[k], 170) : 0;
    }
    colours[2][3] = 255;
    colours[3][3] = fourColours ? 255 : 0;
    return colours;
}

// DXT5's alpha for code 0..7 of the block's two endpoints: six steps between them (weights k * 255 / 7
// out of 256), or four (k * 255 / 5) and then 0 and 255 when the first is not the larger.
std::uint8_t rampAlpha(std::uint8_t alpha0, std::uint8_t alpha1, unsigned code) {
    if (code == 0)
        return alpha0;
    if (code == 1)
        return alpha1;
    const int k = static_cast<int>(code) - 1;
    if (alpha0 > alpha1)
        return blend(alpha0, alpha1, k * 255 / 7);
    if (code < 6)
        return blend(alpha0, alpha1, k * 255 / 5);
    return code == 6 ? 0 : 255;
}

} // namespace

std::vector<std::uint8_t> decodeS3tc(std::uint32_t format, int width, int height, const std::uint8_t* blocks,
                                     std::size_t size) {
    if (format != kDxt1 && format != kDxt3 && format != kDxt5)
        return {};
    if (width <= 0 || height <= 0)
        return {};
    const std::size_t blockBytes = format == kDxt1 ? 8 : 16;
    const std::size_t blocksWide = (static_cast<std::size_t>(width) + 3) / 4;
    const std::size_t blocksHigh = (static_cast<std::size_t>(height) + 3) / 4;
    if (blocks == nullptr || size < blocksWide * blocksHigh * blockBytes)
        return {};

    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t by = 0; by < blocksHigh; ++by) {
        for (std::size_t bx = 0; bx < blocksWide; ++bx) {
            const std::uint8_t* block = blocks + (by * blocksWide + bx) * blockBytes;
            const std::uint8_t* colourBlock = format == kDxt1 ? block : block + 8;
            const std::array<Texel, 4> colours = palette(colourBlock, format == kDxt1);
            const std::uint32_t indices = static_cast<std::uint32_t>(colourBlock[4]) |
                                          (static_cast<std::uint32_t>(colourBlock[5]) << 8) |
                                          (static_cast<std::uint32_t>(colourBlock[6]) << 16) |
                                          (static_cast<std::uint32_t>(colourBlock[7]) << 24);
            // DXT5's 48 bits of 3-bit alpha codes, little-endian.
            std::uint64_t alphaCodes = 0;
            if (format == kDxt5)
                for (int k = 0; k < 6; ++k)
                    alphaCodes |= static_cast<std::uint64_t>(block[2 + k]) << (8 * k);
            for (int j = 0; j < 4; ++j) {
                const std::size_t y = by * 4 + static_cast<std::size_t>(j);
                if (y >= static_cast<std::size_t>(height))
                    break;
                for (int i = 0; i < 4; ++i) {
                    const std::size_t x = bx * 4 + static_cast<std::size_t>(i);
                    if (x >= static_cast<std::size_t>(width))
                        break;
                    const int texel = j * 4 + i;
                    Texel rgba = colours[(indices >> (2 * texel)) & 3];
                    if (format == kDxt3) {
                        const unsigned nibble = (block[texel / 2] >> (4 * (texel % 2))) & 0xf;
                        rgba[3] = static_cast<std::uint8_t>(nibble | (nibble << 4));
                    } else if (format == kDxt5) {
                        rgba[3] = rampAlpha(block[0], block[1],
                                            static_cast<unsigned>(alphaCodes >> (3 * texel)) & 7);
                    }
                    std::uint8_t* out = &texels[(y * static_cast<std::size_t>(width) + x) * 4];
                    for (int k = 0; k < 4; ++k)
                        out[k] = rgba[k];
                }
            }
        }
    }
    return texels;
}
