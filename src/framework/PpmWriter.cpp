#include "framework/PpmWriter.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

constexpr std::size_t kCharsPerComponent = 4; // "%3d " is always four characters for 0..255

// "%3d " for every byte value, built once, so encoding is a table copy instead of a printf per pixel
// (the default 1280x768 window is about 11.8 MB of text).
const std::array<char, 256 * kCharsPerComponent>& componentTable() {
    static const std::array<char, 256 * kCharsPerComponent> table = [] {
        std::array<char, 256 * kCharsPerComponent> t{};
        for (int v = 0; v < 256; ++v) {
            char text[8];
            std::snprintf(text, sizeof(text), "%3d ", v);
            std::memcpy(&t[static_cast<std::size_t>(v) * kCharsPerComponent], text, kCharsPerComponent);
        }
        return t;
    }();
    return table;
}

std::string header(int width, int height) {
    char text[64];
    std::snprintf(text, sizeof(text), "P3\n%d %d\n%d\n", width, height, 255);
    return text;
}

// Appends one image row (rgb points at its first pixel) as text.
void appendRow(std::string& out, const std::uint8_t* rgb, int width) {
    const auto& table = componentTable();
    const std::size_t rowChars = static_cast<std::size_t>(width) * 3 * kCharsPerComponent;
    const std::size_t start = out.size();
    out.resize(start + rowChars + 1);
    char* dst = &out[start];
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * 3; ++i) {
        std::memcpy(dst, &table[static_cast<std::size_t>(rgb[i]) * kCharsPerComponent], kCharsPerComponent);
        dst += kCharsPerComponent;
    }
    *dst = '\n';
}

} // namespace

std::string encodePpm(int width, int height, const std::uint8_t* bottomUpRgb) {
    std::string out = header(width, height);
    if (width <= 0 || height <= 0)
        return out;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    out.reserve(out.size() + static_cast<std::size_t>(height) * (rowBytes * kCharsPerComponent + 1));
    for (int row = height - 1; row >= 0; --row)
        appendRow(out, bottomUpRgb + static_cast<std::size_t>(row) * rowBytes, width);
    return out;
}

bool writePpm(const std::string& path, int width, int height, const std::uint8_t* bottomUpRgb) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::cerr << "Unable to create screenshot file '" << path << "': " << std::strerror(errno)
                  << std::endl;
        return false;
    }
    int failure = 0; // errno of the first write that failed
    const auto put = [&](const std::string& text) {
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
            failure = errno != 0 ? errno : EIO;
    };
    // Encode a band of rows at a time: large writes without holding the whole text in memory.
    constexpr int kRowsPerWrite = 64;
    std::string chunk = header(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width > 0 ? width : 0) * 3;
    for (int row = height - 1; row >= 0 && width > 0 && failure == 0; --row) {
        appendRow(chunk, bottomUpRgb + static_cast<std::size_t>(row) * rowBytes, width);
        if ((height - row) % kRowsPerWrite == 0 || row == 0) {
            put(chunk);
            chunk.clear();
        }
    }
    if (!chunk.empty() && failure == 0)
        put(chunk);
    // Buffered text reaches the file only here, so a full disk may first show itself at the close.
    errno = 0;
    if (std::fclose(file) != 0 && failure == 0)
        failure = errno != 0 ? errno : EIO;
    if (failure != 0)
        std::cerr << "Unable to write screenshot file '" << path << "': " << std::strerror(failure)
                  << std::endl;
    return failure == 0;
}
