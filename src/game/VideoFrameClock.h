#pragma once

#include <cstddef>
#include <string>

// The file of frame `number` (from 1) of the video in `folder`: folder + "/frame_0001.png" for 1. The
// video texture loads these, the asset generator writes them.
std::string videoFramePath(const std::string& folder, int number);

// Picks the frame a looping video shows from the game's frame times (seconds). Time gathers in
// elapsed; each update changes the frame by at most one and keeps the remainder, so after a stall the
// video catches up one frame per game frame instead of skipping. With no frames the index stays 0.
// Pure logic: no graphics state.
class VideoFrameClock {
  public:
    explicit VideoFrameClock(int framesPerSecond);

    void update(float deltaTime, std::size_t frameCount);

    std::size_t getCurrentFrame() const { return currentFrame; }
    float getElapsed() const { return elapsed; }
    float getFrameDuration() const { return frameDuration; }

  private:
    float frameDuration; // seconds per frame, single precision
    float elapsed = 0.0f;
    std::size_t currentFrame = 0;
};
