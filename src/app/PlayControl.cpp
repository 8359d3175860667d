#include "app/PlayControl.h"

PlayControl::Decision PlayControl::apply(const Requests& requests, bool gameOver) {
    Decision decision;
    decision.change = change(requests, gameOver);
    decision.cursorCaptured = !paused;
    decision.soundPaused = paused;
    decision.quit = requests.quit;
    return decision;
}

PlayControl::Change PlayControl::change(const Requests& requests, bool gameOver) {
    if (requests.newGame || (gameOver && (requests.restart || requests.padStart))) {
        paused = false;
        return Change::NewGame;
    }
    const bool wasPaused = paused;
    int toggles = requests.pauseToggles + (requests.padStart ? 1 : 0);
    // Before the first pass the window system is still settling the new window (and another window
    // opening beside it may take the focus); the game starts running either way.
    const bool focusLost = requests.focusLost && started;
    started = true;
    if (focusLost && !paused) {
        paused = true;
        toggles = 0; // the focus has gone: a P pressed with it does not undo the pause
    }
    if (toggles % 2 == 1)
        paused = !paused;
    if (requests.resume && !focusLost)
        paused = false;
    if (paused == wasPaused)
        return Change::None;
    return paused ? Change::Paused : Change::Resumed;
}
