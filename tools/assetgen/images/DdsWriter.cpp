/*
 * Turns tightly packed RGBA pixels into a DDS file in memory and then onto disk. encodeDds rejects
 * sides that are not powers of two and buffers of the wrong length, writes the "DDS " magic and
 * the header field by field, then walks the image in 4x4 blocks, row of blocks by row, compressing
 * each with stb_dxt: DXT5 with alpha, DXT1 without. writeDds opens the file only after encoding
 * succeeded, so bad input leaves an existing file untouched.
 */
#include "images/DdsWriter.h"

#include <stb_dxt.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>

// Header flag values of the DirectDraw Surface container.
static constexpr std::uint32_t DDSD_CAPS = 0x1;
static constexpr std::uint32_t DDSD_HEIGHT = 0x2;
static constexpr std::uint32_t DDSD_WIDTH = 0x4;
static constexpr std::uint32_t DDSD_PIXELFORMAT = 0x1000;
static constexpr std::uint32_t DDSD_LINEARSIZE = 0x80000;
static constexpr std::uint32_t DDPF_FOURCC = 0x4;
static constexpr std::uint32_t DDSCAPS_TEXTURE = 0x1000;
static constexpr std::uint32_t headerSize = 124;
static constexpr std::uint32_t pixelFormatSize = 32;

// n & (n - 1) clears the lowest set bit, so it is zero only when exactly one bit is set: 8 & 7 =
// 0, but 12 & 11 = 8. The n > 0 test rules out zero and negative sizes.
static bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// Little-endian, low byte first, as the DDS header is laid out: 124 goes out as 7C 00 00 00.
static void putU32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
    }
}

// Copies exactly four chars and no terminator, so every code passed must be four characters long,
// as "DDS " is with its trailing space.
static void putFourCC(std::vector<unsigned char>& out, const char* code) {
    out.insert(out.end(), code, code + 4);
}

bool encodeDds(int width, int height, const std::vector<unsigned char>& rgba, bool withAlpha,
               std::vector<unsigned char>& file) {
    file.clear();
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height)) {
        std::cerr << "DDS writer: size " << width << "x" << height << " is not a power of two on both sides"
                  << std::endl;
        return false;
    }
    // Multiplied in size_t so that a large width * height * 4 cannot overflow int before the
    // comparison.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        std::cerr << "DDS writer: got " << rgba.size() << " bytes of RGBA, expected " << expected
                  << std::endl;
        return false;
    }

    // Sides below 4 pixels still take one block; the missing pixels repeat the last row/column.
    const int blocksX = std::max(1, width / 4);
    const int blocksY = std::max(1, height / 4);
    // A 256x256 image with alpha gives 64 * 64 blocks of 16 bytes, 65536 bytes of block data.
    const std::uint32_t blockBytes = withAlpha ? 16 : 8;
    const std::uint32_t linearSize = static_cast<std::uint32_t>(blocksX) * blocksY * blockBytes;

    // The magic, the header and the blocks are the whole file, so this is its final size.
    file.reserve(4 + headerSize + linearSize);
    putFourCC(file, "DDS ");
    putU32(file, headerSize);
    putU32(file, DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT | DDSD_LINEARSIZE);
    putU32(file, static_cast<std::uint32_t>(height));
    putU32(file, static_cast<std::uint32_t>(width));
    putU32(file, linearSize);
    putU32(file, 0); // depth
    putU32(file, 0); // mipmap count: top level only
    // The header words add up to headerSize: seven words before this loop, eleven reserved, the
    // 32-byte pixel format and five caps words make 124 bytes.
    for (int i = 0; i < 11; ++i) {
        putU32(file, 0); // reserved
    }
    putU32(file, pixelFormatSize);
    putU32(file, DDPF_FOURCC);
    putFourCC(file, withAlpha ? "DXT5" : "DXT1");
    for (int i = 0; i < 5; ++i) {
        putU32(file, 0); // bit count and the four channel masks, unused with a FourCC
    }
    putU32(file, DDSCAPS_TEXTURE);
    for (int i = 0; i < 4; ++i) {
        putU32(file, 0); // caps2, caps3, caps4, reserved2
    }

    unsigned char block[16 * 4];
    unsigned char packed[16];
    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx) {
            for (int py = 0; py < 4; ++py) {
                // Clamping to the last row or column fills a block only when a side is below 4;
                // powers of two from 4 up divide into whole blocks. For width 2, px 2 and 3 read x
                // = 1.
                const int y = std::min(by * 4 + py, height - 1);
                for (int px = 0; px < 4; ++px) {
                    const int x = std::min(bx * 4 + px, width - 1);
                    const std::size_t src = (static_cast<std::size_t>(y) * width + x) * 4;
                    unsigned char* dst = block + (py * 4 + px) * 4;
                    std::copy(rgba.begin() + src, rgba.begin() + src + 4, dst);
                    // Keeps the input to an opaque block fully opaque, whatever alpha the source
                    // holds.
                    if (!withAlpha) {
                        dst[3] = 255;
                    }
                }
            }
            // packed has room for 16 bytes, but only blockBytes of it are appended: 8 for DXT1, 16
            // for DXT5.
            stb_compress_dxt_block(packed, block, withAlpha ? 1 : 0, STB_DXT_HIGHQUAL);
            file.insert(file.end(), packed, packed + blockBytes);
        }
    }
    return true;
}

bool writeDds(const std::filesystem::path& path, int width, int height,
              const std::vector<unsigned char>& rgba, bool withAlpha) {
    std::vector<unsigned char> file;
    if (!encodeDds(width, height, rgba, withAlpha, file)) {
        std::cerr << "DDS writer: nothing written to " << path.string() << std::endl;
        return false;
    }
    // trunc replaces any older file. Errors are checked once, after close, because a failed write
    // or close leaves the stream failed.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        std::cerr << "DDS writer: could not write " << path.string() << std::endl;
        return false;
    }
    return true;
}
