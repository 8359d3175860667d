// The TV's committed video frames: a complete, uniformly sized, visibly animated loop.

#include "game/VideoFrameClock.h"
#include "render/VideoTexture.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// Loads frame_0001.png, frame_0002.png, ... as the game does (forced to RGB) until one is missing.
static std::vector<Frame> loadFrames() {
    std::vector<Frame> frames;
    const std::string folder = std::string(VEXA_SOURCE_DIR) + "/assets/videos/frames";
    for (int n = 1;; ++n) {
        const std::string path = videoFramePath(folder, n);
        int w = 0;
        int h = 0;
        int channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
        if (!pixels) {
            break;
        }
        Frame frame;
        frame.width = w;
        frame.height = h;
        frame.rgb.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 3);
        stbi_image_free(pixels);
        frames.push_back(std::move(frame));
    }
    return frames;
}

// Mean absolute difference per channel, 0..255.
static double meanDifference(const Frame& a, const Frame& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    }
    return sum / static_cast<double>(a.rgb.size());
}

TEST(VideoFrames, LoopOfAtLeastTwoSecondsWithUploadFriendlyRows) {
    const std::vector<Frame> frames = loadFrames();
    ASSERT_GE(frames.size(), 48u) << "the TV needs at least 2 s of video at 24 frames per second";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].width, frames[0].width) << "frame " << i + 1;
        EXPECT_EQ(frames[i].height, frames[0].height) << "frame " << i + 1;
    }
    EXPECT_GT(frames[0].width, 0);
    // RGB rows must be whole multiples of 4 bytes for the default unpack alignment.
    EXPECT_EQ(frames[0].width * 3 % 4, 0);
}

TEST(VideoFrames, EveryStepMovesVisiblyAndTheLastFrameFlowsIntoTheFirst) {
    const std::vector<Frame> frames = loadFrames();
    ASSERT_GE(frames.size(), 2u);
    std::vector<double> steps;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& next = frames[(i + 1) % frames.size()];
        ASSERT_EQ(frames[i].rgb.size(), next.rgb.size());
        steps.push_back(meanDifference(frames[i], next));
    }
    double smallest = steps[0];
    double largest = steps[0];
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        smallest = std::min(smallest, steps[i]);
        largest = std::max(largest, steps[i]);
        // A still or nearly still step reads as a frozen TV.
        EXPECT_GT(steps[i], 2.0) << "frames " << i + 1 << " and " << i + 2 << " look the same";
    }
    // The wrap from the last frame to the first is an ordinary step: neither a freeze (a repeated
    // frame) nor a jump (an animation that does not close).
    const double wrap = steps.back();
    EXPECT_GT(wrap, 0.5 * smallest) << "the loop repeats a frame at the wrap";
    EXPECT_LT(wrap, 1.5 * largest) << "the loop jumps at the wrap";
}
