#pragma once

#include <filesystem>

// The TV's looping video: frame_0001.png ... frame_0048.png (8-bit RGB PNG, 256 x 192) in
// `framesDir`, two seconds at 24 frames per second. Every moving part completes a whole number of
// cycles over the loop, so the last frame flows into the first. Creates the folder, replaces frames
// with the same names, and returns false (after printing what failed) when a file cannot be written.
bool generateVideoFrames(const std::filesystem::path& framesDir);

// Frame count and size of the video, for the generator's callers and checks.
struct VideoFrameFormat {
    static constexpr int count = 48;
    static constexpr int width = 256; // width * 3 is a multiple of 4: rows need no unpack padding
    static constexpr int height = 192;
};
