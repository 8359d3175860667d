#pragma once

#include "app/Application.h"
#include "app/FpsCounter.h"
#include "app/FrameTimer.h"
#include "app/HudModel.h"
#include "app/MenuModel.h"
#include "app/PlayControl.h"
#include "app/StartupSettings.h"
#include "app/WindowInput.h"
#include "app/WindowReplays.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <optional>

class RunObjects;

// The frame loop: a pass polls the window's events and applies what they asked, decides pause and new
// game, takes the pass's input, advances the session (unless paused), sounds and draws what happened
// (with the text over it: the clock, the messages, the end screen's times, a menu) and presents the
// frame. A headless run makes one pass and saves its frame as a screenshot.
//
// The menus (MenuModel) hold the player's options in force: the controls are read from there every
// pass, and a change made in Options is applied at once (the volume, the text, the window) and saved
// to the player's settings folder when Options is left.
//
// Every game is recorded and raced against the best run (WindowReplays); given a `replay` (taken over),
// the loop plays that instead of the player's input.
//
// Owns the window's input, attached to `window` for the loop's life. `window` must stay open, and
// `settings` and `overrides` must outlive this object.
class FrameLoop {
  public:
    FrameLoop(GLFWwindow* window, const StartupSettings& settings, const LaunchOverrides& overrides,
              std::optional<Replay> replay = std::nullopt);

    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Runs passes until the window closes, a tool's pass script ends the run, or after the one pass of
    // a headless run. False when the headless run's screenshot could not be saved.
    bool run(RunObjects& game);

    // The same run a pass at a time, for a host that owns the loop (a browser calls once per animation
    // frame): begin() once, then pass() until it returns false; finished() tells the run's outcome as
    // run() returns it.
    void begin(RunObjects& game);
    bool pass(RunObjects& game);
    bool finished() const { return screenshotSaved; }

  private:
    void changePlay(const PlayControl::Decision& decision, RunObjects& game);
    MenuModel::Outcome driveMenu(const GamepadInput::Pass& pad);
    void applyOptions(MenuModel::Outcome outcome, RunObjects& game);
    void saveOptions();
    HudMenu menuPicture(int width, int height) const;
    void drawFrame(RunObjects& game);
    void recordEnd(const GameEvent& event, const GameSession& session);
    bool saveFrame() const;

    GLFWwindow* window;
    const StartupSettings& settings;
    const LaunchOverrides& overrides;
    WindowInput input;
    PlayControl play;
    FrameTimer frameTimer;
    FpsCounter fpsCounter;
    HudModel hud;
    MenuModel menu;
    WindowReplays replays;
    glm::dvec2 lastPointer{-1.0}; // the cursor at the last pass, window pixels: a move selects a row
    int passNumber = 0;           // passes made, as a tool's pass script counts them
    bool screenshotSaved = true;  // false after a headless run whose screenshot was not saved
};
