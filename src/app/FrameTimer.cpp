/*
 * Returns the seconds since the previous call, or one millisecond when that is not positive.
 */
#include "app/FrameTimer.h"

namespace {
constexpr float kMinimumFrameTime = 0.001f; // seconds
}

float FrameTimer::advance(float now) {
    if (!started) {
        lastFrame = now;
        started = true;
    }
    float deltaTime = now - lastFrame;
    lastFrame = now;
    // Written negated so NaN falls back too.
    if (!(deltaTime > 0.0f))
        deltaTime = kMinimumFrameTime;
    return deltaTime;
}
