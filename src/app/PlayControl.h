#pragma once

// Whether a run is paused, and when a new game begins. Paused, nothing of the game moves: the frame
// loop draws the frame as it stands and skips the session's update, so no clock counts the time.
//
// P (or the pad's Start while playing) pauses and resumes; the window losing the keyboard focus
// pauses (from the second pass on), and the game stays paused until the player resumes. Once the game is won
// or lost, R (or the pad's Start) begins a new game, which is never paused. The menus ask for the
// rest: resume, a new game at any time, quit. Pure logic: the frame loop hands
// it what the window's callbacks recorded, and carries out what it decides in one place.
class PlayControl {
  public:
    struct Requests {
        int pauseToggles = 0;   // P releases since the last pass
        bool focusLost = false; // the window lost the keyboard focus since the last pass, and has it not
        bool restart = false;   // R was released since the last pass
        bool padStart = false;  // the pad's Start was pressed since the last pass
        bool resume = false;    // a menu's Resume (or Back on the pause menu)
        bool newGame = false;   // a menu's New game or Play again
        bool quit = false;      // a menu's Quit
    };
    enum class Change { None, Paused, Resumed, NewGame };

    // A pass's change and how the window and the sound must be after it. Mouse look holds the cursor
    // exactly while the game runs, and the sound plays exactly then: a new game runs whatever came
    // before it (a pause on the end screen included).
    struct Decision {
        Change change = Change::None;
        bool cursorCaptured = true;
        bool soundPaused = false;
        bool quit = false; // the window must close
    };

    // The pass's decision, given whether the game is over (won or lost). With Change::None the window
    // and the sound stay as they are.
    Decision apply(const Requests& requests, bool gameOver);
    bool isPaused() const { return paused; }

  private:
    Change change(const Requests& requests, bool gameOver);

    bool paused = false;
    bool started = false; // a pass has been applied
};
