#pragma once

// Builds DDS files byte by byte for tests, so each case states exactly which header fields it sets.
// Header-only; used by the parser's unit tests and the texture's GL tests.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct DdsTestFile {
    std::uint32_t width = 4;
    std::uint32_t height = 4;
    // DDPF_FOURCC; 0 with `rgbBitCount` describes an uncompressed file.
    std::uint32_t pixelFormatFlags = 0x4;
    std::string fourCC = "DXT5";
    // Written only when fourCC is "DX10".
    std::uint32_t dxgiFormat = 77;
    std::uint32_t rgbBitCount = 0;
    // The header's pitch-or-linear-size field, which the reader must not rely on.
    std::uint32_t linearSize = 0;
    std::vector<std::uint8_t> pixels;

    // A recognisable byte pattern, so a shifted or foreign byte in the result shows up.
    static std::vector<std::uint8_t> pattern(std::size_t count, std::uint8_t first = 1) {
        std::vector<std::uint8_t> bytes(count);
        for (std::size_t i = 0; i < count; ++i)
            bytes[i] = static_cast<std::uint8_t>(first + 7 * i);
        return bytes;
    }

    std::size_t headerBytes() const { return fourCC == "DX10" ? 148 : 128; }

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> file(headerBytes(), 0);
        auto put = [&file](std::size_t offset, std::uint32_t value) {
            for (int b = 0; b < 4; ++b)
                file[offset + b] = static_cast<std::uint8_t>(value >> (8 * b));
        };
        file[0] = 'D';
        file[1] = 'D';
        file[2] = 'S';
        file[3] = ' ';
        put(4, 124);                                // header size
        put(8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000); // caps, height, width, pixel format, linear size
        put(12, height);
        put(16, width);
        put(20, linearSize);
        put(76, 32); // pixel format size
        put(80, pixelFormatFlags);
        for (std::size_t i = 0; i < 4 && i < fourCC.size(); ++i)
            file[84 + i] = static_cast<std::uint8_t>(fourCC[i]);
        put(88, rgbBitCount);
        put(108, 0x1000); // DDSCAPS_TEXTURE
        if (fourCC == "DX10") {
            put(128, dxgiFormat);
            put(132, 3); // 2D texture
            put(140, 1); // array size
        }
        file.insert(file.end(), pixels.begin(), pixels.end());
        return file;
    }

    bool writeTo(const std::string& path) const {
        const std::vector<std::uint8_t> data = bytes();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return static_cast<bool>(out);
    }
};
