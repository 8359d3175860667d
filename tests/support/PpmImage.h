#pragma once

// Reads the game's plain-text PPM screenshots back into pixels (top row first) for checks.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct PpmImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // top row first, 3 bytes a pixel

    bool valid() const { return width > 0 && height > 0 && rgb.size() == std::size_t(width) * height * 3; }
    const std::uint8_t* at(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }

    static PpmImage read(const std::filesystem::path& path) {
        PpmImage image;
        std::ifstream file(path);
        std::string magic;
        int maxValue = 0;
        if (!(file >> magic >> image.width >> image.height >> maxValue) || magic != "P3" || maxValue != 255)
            return PpmImage{};
        image.rgb.reserve(std::size_t(image.width) * image.height * 3);
        int value;
        while (file >> value)
            image.rgb.push_back(static_cast<std::uint8_t>(value));
        return image;
    }
};

// Mean absolute difference of two pictures of the same size, in 8-bit levels; 255 when they differ in
// size or one is missing.
inline double meanDifference(const PpmImage& a, const PpmImage& b) {
    if (!a.valid() || !b.valid() || a.width != b.width || a.height != b.height)
        return 255.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / double(a.rgb.size());
}

// The same over the scene's rows between the window's text: below the clock (top sixth) and above
// the hint, the messages and the captions (lower 45%), which a headless frame does not draw.
inline double sceneDifference(const PpmImage& a, const PpmImage& b) {
    if (!a.valid() || !b.valid() || a.width != b.width || a.height != b.height)
        return 255.0;
    const std::size_t row = std::size_t(a.width) * 3;
    const std::size_t first = row * std::size_t(a.height / 6), last = row * std::size_t(a.height * 55 / 100);
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i)
        sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return sum / double(last - first);
}
