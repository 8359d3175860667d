#pragma once

#include "app/ControlsSettings.h"
#include "app/HudSettings.h"
#include "game/GameEvent.h"
#include "game/GameState.h"
#include "game/MessageQueue.h"
#include "game/SoundCaptions.h"
#include "scene/HudText.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

// What the window's text says, pass by pass: the clock, the game's messages, the first hint with the
// player's keys, the sound captions and, once the game is over, the end screen's times and how to go
// on. The console is not touched: this only mirrors what the game says there, and adds what a
// player without a console needs.
//
// Messages are the game's own console lines (the same text), shown for MessageQueue's time, a line
// posted again refreshing itself. `now` is the window's clock in seconds (it runs on while paused, so
// "Paused" fades too); the game's own time (seconds played) drives the clock and the hint, so both
// stand while the game is paused.
//
// Pure logic: no GL, no window. The frame loop feeds it and hands frame() to the text drawing.
class HudModel {
  public:
    // Seconds played after which the first hint goes even if the player has not moved.
    static constexpr float kHintSeconds = 10.0f;
    // Metres walked that count as having moved.
    static constexpr float kHintWalk = 0.5f;
    // The clock turns red for the last seconds.
    static constexpr float kUrgentSeconds = 10.0f;
    // Captions stay a little shorter than messages: a loop's caption is posted every pass it is heard.
    static constexpr float kCaptionSeconds = 1.5f;

    HudModel(const HudSettings& settings, const ControlsSettings& controls);

    // The options screen changed what is shown or the keys the hint names; from the next frame on.
    void setSettings(const HudSettings& settings, const ControlsSettings& controls);

    // A line the game printed for the player (a gamepad, the sound, a pause), shown from `now`.
    // Several lines at once (text with line feeds) are shown each on its own.
    void post(const std::string& lines, double now);

    // A new game starts with `state` (as its session starts): the hint shows again, the end screen
    // and the captions start over.
    void newGame(const GameState& state);

    // After each pass the session ran: its events, its state and seconds played after the pass, and
    // the eye (world space) and its yaw (degrees) for the captions' directions.
    void pass(const GameEvents& events, const GameState& state, float played, const glm::vec3& eye,
              float yawDegrees, double now);

    // The end screen's times, as the best-time record printed them on a win ("Time: MM:SS", maybe
    // "NEW BEST TIME!", "Best time: MM:SS"), or what a lost game shows. Replaced by the next game.
    void setEndLines(std::vector<std::string> lines) { endTimes = std::move(lines); }

    // The text of a frame: `fps` the frame rate (< 0: not known yet).
    HudFrame frame(const GameState& state, float played, double now, long long fps);

    // The first hint for `controls`: "Find the key · W A S D walk · Space jump · click to take ·
    // P pause", the keys as the player bound them.
    static std::string hintText(const ControlsSettings& controls);
    // "M:SS" of the whole seconds left after `played` seconds (what the console shows as MM:SS).
    static std::string clockText(float played);
    // How to go on from the end screen.
    static const char* const kGoOn;

  private:
    HudSettings settings;
    std::string hint;
    MessageQueue messages;
    MessageQueue captionLines;
    SoundCaptions captions;
    bool crateHintSeen = false;
    bool moved = false;
    float walked = 0.0f;
    std::vector<std::string> endTimes;
};
