#pragma once

// Whether a run is paused, and when a new game begins. Paused, nothing of the game moves: the frame
// loop draws the frame as it stands and skips the session's update, so no clock counts the time.
//
// P (or the pad's Start while playing) pauses and resumes; the window losing the keyboard focus
// pauses (from the second pass on), and the game stays paused until the player resumes. Once the game is won
// or lost, R (or the pad's Start) begins a new game, which is never paused. Pure logic: the frame loop hands
// it what the window's callbacks recorded.
class PlayControl {
  public:
    struct Requests {
        int pauseToggles = 0;   // P releases since the last pass
        bool focusLost = false; // the window lost the keyboard focus since the last pass, and has it not
        bool restart = false;   // R was released since the last pass
        bool padStart = false;  // the pad's Start was pressed since the last pass
    };
    enum class Change { None, Paused, Resumed, NewGame };

    // The pass's change, given whether the game is over (won or lost).
    Change apply(const Requests& requests, bool gameOver);
    bool isPaused() const { return paused; }

  private:
    bool paused = false;
    bool started = false; // a pass has been applied
};
