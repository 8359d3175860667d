#pragma once

#include "app/MenuCommand.h"
#include "app/PlayerOptions.h"

#include <string>
#include <vector>

// A full-screen video mode a monitor offers, in pixels; 0 x 0 stands for the monitor's current mode.
struct ScreenMode {
    int width = 0;
    int height = 0;
};

// The menus over the game: the pause menu (Resume, New game, Options, Quit), the options screen and
// the end screen's buttons (Play again, Quit). Holds the player's options as they are in force: the
// frame loop reads the controls from here every pass and applies the rest when an outcome says so.
//
// The page follows play (follow()): a pause opens the pause menu, resuming closes it, a game over
// shows the end screen's buttons. Commands, a key for a binding, the pointer's row and clicks come in;
// an Outcome says what the loop must do. A binding is refused by the controls file's rules (a key
// the game keeps, a key bound to another action, a key without a name) with the reason as the notice.
//
// Pure logic: no window, no GL; rows are indices into rows(), as MenuLayout places them.
class MenuModel {
  public:
    enum class Page { Closed, Pause, Options, End };
    enum class Item {
        Resume,
        NewGame,
        Options,
        Quit,
        Volume,
        MouseSensitivity,
        InvertY,
        PadLookSpeed,
        KeyForward, // the five bindings, in ControlsSettings::Action order
        KeyBack,
        KeyLeft,
        KeyRight,
        KeyJump,
        FullScreen,
        Resolution,
        TextSize,
        Captions,
        Hints,
        ShowFps,
        Ghost,
        Defaults,
        Back,
        PlayAgain,
    };

    struct Row {
        Item item;
        std::string label;    // "Volume"
        std::string value;    // "30 %"; "" for a row that only acts
        float slider = -1.0f; // where the value lies on its bar, 0 to 1; < 0: no bar
    };

    // What the loop must do after a call. Several calls' outcomes add up with `+=`.
    struct Outcome {
        bool resume = false;
        bool newGame = false;
        bool quit = false;
        bool optionsChanged = false; // apply options() now
        bool volumeChanged = false;  // ...and let the player hear the new volume
        bool windowChanged = false;  // full screen or its mode: switch the window
        bool save = false;           // Options was left: save what changed since it was opened
        bool defaults = false;       // "Defaults": hand the shipped values to putBack()
        Outcome& operator+=(const Outcome& other);
    };

    // Volume moves in steps of 10 %, the text size in steps of a quarter.
    static constexpr float kVolumeStep = 0.1f;
    static constexpr float kTextScaleStep = 0.25f;

    // `options`: in force at the start; `modes`: the monitor's full-screen modes, largest first (the
    // monitor's current mode is always offered too).
    MenuModel(const PlayerOptions& options, std::vector<ScreenMode> modes);

    // Each pass, after play was decided: the page for a paused game or one that is over.
    Outcome follow(bool paused, bool gameOver);

    Outcome command(MenuCommand command);
    // A key released while waitingForKey() (GLFW key code): bound, refused with the reason, or Backspace
    // cancels.
    Outcome pressKey(int key);
    // The pointer is over `row` (it moved there): that row is selected.
    void hover(int row);
    // Puts back `defaults` (the shipped values, read when "Defaults" asked for them), all at once.
    Outcome putBack(const PlayerOptions& defaults);
    // A click on `row`; `fraction` is where across the row's bar it hit (0 to 1), < 0 when not on it.
    Outcome click(int row, float fraction);

    Page page() const { return current; }
    bool isOpen() const { return current != Page::Closed; }
    bool waitingForKey() const { return binding >= 0; }
    int selected() const { return selection; }
    std::vector<Row> rows() const;
    // The page's heading; "" for the end screen, whose lines are its heading.
    std::string title() const;
    // A prompt or why something was refused or failed; "" when there is nothing to say.
    const std::string& notice() const { return noticeText; }
    void setNotice(const std::string& text) { noticeText = text; }

    const PlayerOptions& options() const { return live; }
    // The options as Options was last opened with: leaving it saves what differs from these.
    const PlayerOptions& optionsAtOpen() const { return atOpen; }
    // F11 switched the window: the Full screen row shows it.
    void noteFullscreen(bool on) { live.fullscreen = on; }

    static const char* actionLabel(int action);

  private:
    std::vector<Item> items() const;
    void open(Page page);
    Outcome activate(Item item);
    Outcome change(Item item, int direction);
    Outcome setFraction(Item item, float fraction);
    Outcome leaveOptions();
    std::string resolutionText() const;

    PlayerOptions live;
    PlayerOptions atOpen;
    std::vector<ScreenMode> modes; // the current mode first, then the monitor's
    Page current = Page::Closed;
    int selection = 0;
    int binding = -1; // the action waiting for a key, -1: none
    std::string noticeText;
};
