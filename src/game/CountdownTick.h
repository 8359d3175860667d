#pragma once

// The clock heard in the last ten seconds: one tick as each of the seconds 10, 9, ... 1 runs out,
// the moment the console's countdown shows the next lower second; the end itself (no time left)
// is the lose sting, not a tick.
// Pure logic, fed with the seconds left each pass.
class CountdownTick {
  public:
    static constexpr int kLastSeconds = 10;

    // The seconds left after this pass; true when a tick is due. Several seconds run out in one slow
    // pass give one tick. The first pass, and a clock that went back (a new run), only set the
    // reference.
    bool pass(float secondsLeft);

  private:
    float previous = -1.0f; // seconds left after the last pass; < 0: none yet
};
