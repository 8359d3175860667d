/*
 * Builds a video's frame file names and steps a looping frame index from accumulated game time, at
 * most one frame per update.
 */
#include "game/VideoFrameClock.h"

#include <iomanip>
#include <sstream>

std::string videoFramePath(const std::string& folder, int number) {
    std::ostringstream path;
    // Padded to four digits: 12 gives frame_0012.png.
    path << folder << "/frame_" << std::setw(4) << std::setfill('0') << number << ".png";
    return path.str();
}

VideoFrameClock::VideoFrameClock(int framesPerSecond)
    : frameDuration(1.0f / static_cast<float>(framesPerSecond)) {}

void VideoFrameClock::update(float deltaTime, std::size_t frameCount) {
    elapsed += deltaTime;
    if (elapsed >= frameDuration) {
        elapsed -= frameDuration;
        if (frameCount > 0)
            currentFrame = (currentFrame + 1) % frameCount;
    }
}
