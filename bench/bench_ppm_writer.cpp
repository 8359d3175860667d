// Time to write a 1280x768 screenshot as plain-text PPM (about 11.8 MB): the game's table-driven,
// band-buffered writer against the straightforward one-fprintf-per-pixel loop. Median of several runs.

#include "framework/PpmWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 768;
constexpr int kRuns = 7;

void naiveWrite(const char* path, const std::uint8_t* pixels) {
    std::FILE* file = std::fopen(path, "w");
    if (!file)
        return;
    // Each value is padded to three characters, so a pixel takes 12 bytes. For 1280x768 that is
    // 983040 × 12 + 768 row newlines + the 16-byte header = 11797264 bytes, which is the size the
    // game's writer is checked against.
    std::fprintf(file, "P3\n%d %d\n%d\n", kWidth, kHeight, 255);
    // Rows are written from y = 767 down to 0, so the last row of the buffer comes first in the
    // file.
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * kWidth + x) * 3;
            std::fprintf(file, "%3d %3d %3d ", p[0], p[1], p[2]);
        }
        std::fprintf(file, "\n");
    }
    std::fclose(file);
}

// Runs `write` kRuns (7) times and returns the middle time after sorting, index 3, so one slow
// outlier does not move the result.
template <typename F> double medianMilliseconds(F&& write) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        write();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    // Fixed seed, so every run writes the same pseudo-random pixels. The generator is a linear
    // congruential one, and only its top byte is kept because its low bits repeat with short
    // periods.
    std::uint32_t state = 12345;
    for (std::uint8_t& v : pixels) {
        state = state * 1664525u + 1013904223u;
        v = static_cast<std::uint8_t>(state >> 24);
    }
    const std::string ours = (std::filesystem::temp_directory_path() / "vexa-bench-ours.ppm").string();
    const std::string naive = (std::filesystem::temp_directory_path() / "vexa-bench-naive.ppm").string();

    const double oursMs = medianMilliseconds([&] { writePpm(ours, kWidth, kHeight, pixels.data()); });
    const double naiveMs = medianMilliseconds([&] { naiveWrite(naive.c_str(), pixels.data()); });
    const auto bytes = std::filesystem::file_size(ours);
    // Only the two files' sizes are compared, not their bytes.
    const bool identical = bytes == std::filesystem::file_size(naive);
    std::filesystem::remove(ours);
    std::filesystem::remove(naive);

    std::printf("PPM writer, %dx%d, %.1f MB, median of %d:\n", kWidth, kHeight, bytes / 1e6, kRuns);
    std::printf("  table + buffered writes : %8.1f ms\n", oursMs);
    std::printf("  fprintf per pixel       : %8.1f ms  (%.1fx slower)%s\n", naiveMs, naiveMs / oursMs,
                identical ? "" : "  [sizes differ!]");
    // A size mismatch makes the exit status 1, so a script running the benchmark can tell the two
    // outputs disagree.
    return identical ? 0 : 1;
}
