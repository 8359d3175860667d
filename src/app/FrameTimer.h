#pragma once

// Frame time from a clock in seconds. The first call measures against itself, and a clock that did not
// advance (or went back) gives 0.001 s, so callers can divide by the result and integrate with it.
class FrameTimer {
  public:
    float advance(float now);

  private:
    bool started = false;
    float lastFrame = 0.0f;
};
