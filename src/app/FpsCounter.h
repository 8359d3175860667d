#pragma once

#include <string>

// Counts frames and, at most once per second of clock time, produces the window title
// "<base> | FPS: <whole frames per second>". A frame that takes longer than a second updates it on
// that frame; a rate below 1 reads 0.
class FpsCounter {
  public:
    FpsCounter(std::string baseTitle, double startTime);

    // Call once per frame with the clock in seconds; true when `title` was refreshed.
    bool frame(double now, std::string& title);

    // Whole frames per second as the title last showed it; -1 before the first second has passed.
    long long rate() const { return lastRate; }

  private:
    std::string baseTitle;
    double lastFpsTime;
    int frameCount = 0;
    long long lastRate = -1;
};
