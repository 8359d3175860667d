/*
 * Steps a looping frame index at a fixed rate from the accumulated frame times.
 */
#include "render/VideoFrameClock.h"

VideoFrameClock::VideoFrameClock(int framesPerSecond)
    : frameDuration(1.0f / static_cast<float>(framesPerSecond)) {}

void VideoFrameClock::update(float deltaTime, std::size_t frameCount) {
    elapsed += deltaTime;
    // At most one step per update; any extra elapsed time carries into the next call.
    if (elapsed >= frameDuration) {
        elapsed -= frameDuration;
        if (frameCount > 0)
            currentFrame = (currentFrame + 1) % frameCount;
    }
}
