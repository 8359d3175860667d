/*
 * Builds the window's text from what the frame loop feeds it. pass() turns each pass's events and
 * state into timed messages and, when enabled, sound captions. frame() assembles one frame's text
 * from the settings, the game time and the two MessageQueues. newGame() resets the per-game flags,
 * end lines and captions but not `messages`, so lines already posted keep fading across a restart.
 */
#include "app/HudModel.h"

#include "app/BestTimeRecord.h"
#include "app/KeyNames.h"
#include "game/GameRules.h"

#include <cmath>
#include <sstream>

namespace {

const char* const kDot = " \u00b7 ";

} // namespace

const char* const HudModel::kGoOn = "R or Start: play again \u00b7 Escape: quit";

HudModel::HudModel(const HudSettings& settings, const ControlsSettings& controls)
    : settings(settings), hint(hintText(controls)), captionLines(kCaptionSeconds) {}

void HudModel::setSettings(const HudSettings& newSettings, const ControlsSettings& controls) {
    settings = newSettings;
    hint = hintText(controls);
    // Turning captions off drops the queued captions at once instead of letting them fade.
    if (!settings.captions)
        captionLines.clear();
}

std::string HudModel::hintText(const ControlsSettings& controls) {
    using C = ControlsSettings;
    const auto& k = controls.keys;
    // The four walk keys are read in forward, left, back, right order, so the hint lists them that
    // way.
    return std::string("Find the key") + kDot + readableKeyName(k[C::Forward]) + " " +
           readableKeyName(k[C::Left]) + " " + readableKeyName(k[C::Back]) + " " +
           readableKeyName(k[C::Right]) + " walk" + kDot + readableKeyName(k[C::Jump]) + " jump" + kDot +
           "click to take" + kDot + "P pause";
}

std::string HudModel::clockText(float played) {
    // The cast truncates, so 59.9 s left shows as 0:59. For example, 125.4 s left gives 125: 2
    // minutes and 5 seconds, shown as 2:05.
    const int whole = static_cast<int>(timeLeft(played));
    const int seconds = whole % 60;
    return std::to_string(whole / 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

void HudModel::post(const std::string& lines, double now) {
    // Splitting on line feeds and skipping empty lines means trailing or blank lines add nothing
    // to the queue.
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            messages.post(line, now);
}

void HudModel::newGame(const GameState& state) {
    // Taking the new state's crate flag, rather than false, keeps a game that starts with the hint
    // already shown from posting it again.
    crateHintSeen = state.crateHintShown;
    moved = false;
    walked = 0.0f;
    endTimes.clear();
    captions.restart();
    captionLines.clear();
}

void HudModel::pass(const GameEvents& events, const GameState& state, float played, const glm::vec3& eye,
                    float yawDegrees, double now) {
    for (const GameEvent& event : events) {
        switch (event.type) {
        case GameEventType::KeyCollected:
            messages.post("KEY COLLECTED!", now);
            break;
        case GameEventType::DoorRefused:
            messages.post("You need the KEY to open the door!", now);
            break;
        case GameEventType::DoorOpening:
            messages.post("DOOR IS OPENING!", now);
            break;
        case GameEventType::TrapReset:
            messages.post("Player fell into a trap and was reset!", now);
            break;
        case GameEventType::KeyLost:
            messages.post("Key lost!", now);
            break;
        case GameEventType::Won:
            messages.post("Congratulations, you won the game!!", now);
            break;
        case GameEventType::Jumped:
            moved = true;
            break;
        case GameEventType::Walked:
            walked += event.amount;
            // Walked amounts add up across passes: steps of 0.2 m set moved on the third, at 0.6
            // m. Once set, moved stays true until newGame().
            moved = moved || walked >= kHintWalk;
            break;
        default:
            break;
        }
    }
    // The crate's hint is printed once a game, the first time a push reaches it.
    if (state.crateHintShown && !crateHintSeen)
        messages.post("That Crate can be pushed over - PUSH HARDER!", now);
    crateHintSeen = state.crateHintShown;

    // With captions off, SoundCaptions is not fed at all and nothing reaches captionLines.
    if (settings.captions)
        for (const Caption& caption : captions.pass(events, state, timeLeft(played), eye, yawDegrees))
            captionLines.post(caption.key, caption.text, now);
}

HudFrame HudModel::frame(const GameState& state, float played, double now, long long fps) {
    HudFrame frame;
    const bool over = state.gameWon || state.gameLost;
    if (over) {
        // Lines from setEndLines take precedence. Without them, the played time goes to
        // BestTimeRecord's clock in milliseconds: 53.117 s gives 53117.
        frame.endLines = endTimes;
        if (frame.endLines.empty())
            frame.endLines.push_back("Time: " + BestTimeRecord::clockText(std::llround(played * 1000.0)));
        frame.endLines.push_back(kGoOn);
    } else {
        if (settings.clock) {
            const float left = timeLeft(played);
            frame.clock = clockText(played);
            frame.clockUrgent = left < kUrgentSeconds;
            // clockPulse is the fraction of the current second left: 7.25 s gives 0.25, falling
            // from near 1 to 0 each second.
            frame.clockPulse = left - std::floor(left);
        }
        // The hint goes on whichever comes first: the player moving or kHintSeconds of game time.
        // Both stand still while paused.
        if (settings.hints && !moved && played < kHintSeconds)
            frame.hint = hint;
    }
    // A negative fps means not known yet, so no frame rate text is made.
    if (settings.showFps && fps >= 0)
        frame.fps = std::to_string(fps) + " FPS";
    for (const MessageQueue::Line& line : messages.visible(now))
        frame.messages.push_back({line.text, line.alpha});
    if (settings.captions)
        for (const MessageQueue::Line& line : captionLines.visible(now))
            frame.captions.push_back({line.text, line.alpha});
    return frame;
}
