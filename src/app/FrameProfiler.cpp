/*
 * Adds up each section's milliseconds between begin and end, with glFinish at both edges.
 */
#include "app/FrameProfiler.h"

#include <GL/glew.h>

void FrameProfiler::begin() {
    glFinish();
    started = std::chrono::steady_clock::now();
}

void FrameProfiler::end(Section section) {
    glFinish();
    totals[section] +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Only Scene counts passes.
    if (section == Scene)
        ++sceneCount;
}
