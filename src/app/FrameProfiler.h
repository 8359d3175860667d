#pragma once

#include <array>
#include <chrono>

// Where a frame's time goes, for the frame benchmark: the wall-clock time of the scene pass, the
// particle draw, the overlay pass and the text. Each section is closed with glFinish, so that a renderer that
// defers its work (a software rasterizer draws at the flush) is charged where the work was issued.
// Finishing stalls the pipeline: a profiled run is slower than a normal one, so frame rates come from
// runs without a profiler. Not GL_TIME_ELAPSED queries: Mesa's llvmpipe answers them with the time
// spent recording the commands, not drawing them (5% of the frame for a scene pass that takes 92%). Needs the
// game's GL context current; owns no GL objects.
class FrameProfiler {
  public:
    enum Section { Scene, Particles, Overlay, Text, SectionCount };

    // Finishes the work issued so far and starts timing the next section.
    void begin();
    // Finishes the section's work and adds its time.
    void end(Section section);

    // Forgets everything measured so far (the warm-up frames).
    void reset() { *this = FrameProfiler(); }

    double milliseconds(Section section) const { return totals[section]; }
    int passes() const { return sceneCount; }

  private:
    std::chrono::steady_clock::time_point started;
    std::array<double, SectionCount> totals{};
    int sceneCount = 0;
};
