/*
 * Averages the frames counted over each interval of at least a second, then rebuilds the title
 * from the truncated rate.
 */
#include "app/FpsCounter.h"

#include <utility>

FpsCounter::FpsCounter(std::string baseTitle, double startTime)
    : baseTitle(std::move(baseTitle)), lastFpsTime(startTime) {}

bool FpsCounter::frame(double now, std::string& title) {
    ++frameCount;
    if (now - lastFpsTime < 1.0)
        return false;
    // Example: 60 frames over 1.2 s gives 50.
    const double fps = frameCount / (now - lastFpsTime);
    lastRate = static_cast<long long>(fps);
    title = baseTitle + " | FPS: " + std::to_string(lastRate);
    frameCount = 0;
    lastFpsTime = now;
    return true;
}
