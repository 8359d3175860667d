/*
 * Keeps a menu's state: the open page, the selected row and an action waiting for a key. Beside it
 * sits a live copy of the player's options, which the Options page edits. follow() opens and
 * closes pages from the play state. command(), hover(), click() and pressKey() take the player's
 * input. Each returns an Outcome of flags for the caller to act on. rows() turns the live options
 * into the labels, values and slider positions that are drawn.
 */
#include "app/MenuModel.h"

#include "app/KeyNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

using Item = MenuModel::Item;

// The stops a Left or Right moves between: degrees per pixel, degrees per second. A value from the
// file between two stops moves to the next one in that direction.
constexpr std::array<float, 11> kSensitivityStops{0.02f, 0.03f, 0.05f, 0.07f, 0.1f, 0.15f,
                                                  0.2f,  0.3f,  0.5f,  0.7f,  1.0f};
constexpr std::array<float, 10> kLookSpeedStops{30.0f,  60.0f,  90.0f,  120.0f, 150.0f,
                                                180.0f, 240.0f, 300.0f, 360.0f, 480.0f};

// Returns the first stop strictly past `value` in `direction`. The 0.01 % margin keeps a value
// that sits on a stop from counting as beside it. With sensitivity, 0.12 goes up to 0.15 and down
// to 0.1. At either end the value stays.
template <std::size_t N> float stepStops(float value, const std::array<float, N>& stops, int direction) {
    if (direction > 0) {
        for (float stop : stops)
            if (stop > value * 1.0001f)
                return stop;
    } else {
        for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop)
            if (*stop < value * 0.9999f)
                return *stop;
    }
    return value;
}

// Gives the nearest stop's index over N - 1. Sensitivity 0.12 is nearest 0.1, index 4 of 11, so
// 0.4; on a tie the lower stop wins.
template <std::size_t N> float stopsFraction(float value, const std::array<float, N>& stops) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < N; ++i)
        if (std::fabs(stops[i] - value) < std::fabs(stops[nearest] - value))
            nearest = i;
    return static_cast<float>(nearest) / static_cast<float>(N - 1);
}

template <std::size_t N> float stopAt(float fraction, const std::array<float, N>& stops) {
    // On the sensitivity stops, 0.45 gives 4.5, which lround turns into 5, so 0.15. The clamp
    // keeps the index inside the array.
    const long index = std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(N - 1));
    return stops[static_cast<std::size_t>(index)];
}

// The next multiple of `step` from `value` in `direction`, within [low, high]. Counted in whole steps
// so that 0.3 is the float that reads back as "0.3", not 3 * 0.1.
float stepGrid(float value, float step, int direction, float low, float high) {
    // Steps per unit as a whole number (20 for a step of 0.05), so the grid is counted in
    // integers.
    const double perUnit = std::round(1.0 / step);
    const double at = static_cast<double>(value) * perUnit;
    // The 1e-3 margin makes an on-grid value move a full step despite float error. At 0.3 with
    // step 0.05, `at` is 6: up gives 0.35, down 0.25. An off-grid 0.32 goes to 0.35 or 0.3.
    const double next = direction > 0 ? std::floor(at + 1e-3) + 1.0 : std::ceil(at - 1e-3) - 1.0;
    return std::clamp(static_cast<float>(next / perUnit), low, high);
}

// Maps the fraction linearly onto [low, high] and rounds to the nearest grid point. In [0, 1] with
// step 0.05, 0.43 is 8.6 steps, rounded to 9, so 0.45.
float gridAt(float fraction, float step, float low, float high) {
    const double perUnit = std::round(1.0 / step);
    const double value = low + std::clamp(fraction, 0.0f, 1.0f) * (high - low);
    return std::clamp(static_cast<float>(std::round(value * perUnit) / perUnit), low, high);
}

std::string percent(float value) {
    return std::to_string(std::lround(value * 100.0f)) + " %";
}

std::string onOff(bool on) {
    return on ? "On" : "Off";
}

std::string fixed(float value, const char* format) {
    char text[32];
    // `format` must take exactly one double; output longer than 31 characters is cut.
    std::snprintf(text, sizeof(text), format, static_cast<double>(value));
    return text;
}

int actionOf(Item item) {
    // Gives 0 for KeyForward. The key items must follow it in the order of ControlsSettings'
    // actions for the result to index `keys` and the labels.
    return static_cast<int>(item) - static_cast<int>(Item::KeyForward);
}

constexpr float kMinTextScale = static_cast<float>(HudSettings::kMinTextScale);
constexpr float kMaxTextScale = static_cast<float>(HudSettings::kMaxTextScale);

} // namespace

// Each flag is or-ed in, so outcomes of several calls in one pass combine without losing a
// request.
MenuModel::Outcome& MenuModel::Outcome::operator+=(const Outcome& other) {
    resume = resume || other.resume;
    newGame = newGame || other.newGame;
    quit = quit || other.quit;
    optionsChanged = optionsChanged || other.optionsChanged;
    volumeChanged = volumeChanged || other.volumeChanged;
    windowChanged = windowChanged || other.windowChanged;
    save = save || other.save;
    defaults = defaults || other.defaults;
    return *this;
}

MenuModel::MenuModel(const PlayerOptions& options, std::vector<ScreenMode> monitor)
    : live(options), atOpen(options) {
    // The list always starts with a default ScreenMode, so it is never empty. Monitor modes with a
    // zero or negative side are dropped.
    modes.push_back(ScreenMode{});
    for (const ScreenMode& mode : monitor)
        if (mode.width > 0 && mode.height > 0)
            modes.push_back(mode);
}

const char* MenuModel::actionLabel(int action) {
    static constexpr std::array<const char*, ControlsSettings::ActionCount> labels{"Forward", "Back", "Left",
                                                                                   "Right", "Jump"};
    return action >= 0 && action < ControlsSettings::ActionCount ? labels[static_cast<std::size_t>(action)]
                                                                 : "";
}

// `selection`, hover() and click() index this list, and leaveOptions() relies on Options being
// third in Pause. Closed has no rows, so commands are then ignored.
std::vector<MenuModel::Item> MenuModel::items() const {
    switch (current) {
    case Page::Pause:
        return {Item::Resume, Item::NewGame, Item::Options, Item::Quit};
    case Page::Options:
        return {
            Item::Volume,     Item::MouseSensitivity, Item::InvertY,  Item::PadLookSpeed, Item::KeyForward,
            Item::KeyBack,    Item::KeyLeft,          Item::KeyRight, Item::KeyJump,      Item::FullScreen,
            Item::Resolution, Item::TextSize,         Item::Captions, Item::Hints,        Item::ShowFps,
            Item::Ghost,      Item::Defaults,         Item::Back};
    case Page::End:
        return {Item::PlayAgain, Item::Quit};
    case Page::Closed:
        break;
    }
    return {};
}

std::string MenuModel::title() const {
    switch (current) {
    case Page::Pause:
        return "Paused";
    case Page::Options:
        return "Options";
    default:
        return "";
    }
}

std::string MenuModel::resolutionText() const {
    if (live.fullscreenWidth <= 0 || live.fullscreenHeight <= 0)
        return "Monitor's own";
    return std::to_string(live.fullscreenWidth) + " x " + std::to_string(live.fullscreenHeight);
}

std::vector<MenuModel::Row> MenuModel::rows() const {
    std::vector<Row> rows;
    const ControlsSettings& controls = live.controls;
    for (const Item item : items()) {
        // A slider of -1 marks a row without a bar; only Volume, the two look rates and Text size
        // set one.
        Row row{item, "", "", -1.0f};
        switch (item) {
        case Item::Resume:
            row.label = "Resume";
            break;
        case Item::NewGame:
            row.label = "New game";
            break;
        case Item::Options:
            row.label = "Options";
            break;
        case Item::Quit:
            row.label = "Quit";
            break;
        case Item::Volume:
            row.label = "Volume";
            row.value = percent(live.audio.volume);
            row.slider = std::clamp(live.audio.volume, 0.0f, 1.0f);
            break;
        case Item::MouseSensitivity:
            row.label = "Mouse sensitivity";
            row.value = fixed(controls.mouseSensitivity, "%.2f");
            row.slider = stopsFraction(controls.mouseSensitivity, kSensitivityStops);
            break;
        case Item::InvertY:
            row.label = "Invert Y";
            row.value = onOff(controls.invertY);
            break;
        case Item::PadLookSpeed:
            row.label = "Gamepad look speed";
            row.value = fixed(controls.gamepadLookSpeed, "%.0f");
            row.slider = stopsFraction(controls.gamepadLookSpeed, kLookSpeedStops);
            break;
        case Item::KeyForward:
        case Item::KeyBack:
        case Item::KeyLeft:
        case Item::KeyRight:
        case Item::KeyJump:
            row.label = actionLabel(actionOf(item));
            // The row whose key is being bound shows "..." until pressKey() settles it.
            row.value = binding == actionOf(item)
                            ? "..."
                            : readableKeyName(controls.keys[static_cast<std::size_t>(actionOf(item))]);
            break;
        case Item::FullScreen:
            row.label = "Full screen";
            row.value = onOff(live.fullscreen);
            break;
        case Item::Resolution:
            row.label = "Resolution";
            row.value = resolutionText();
            break;
        case Item::TextSize:
            row.label = "Text size";
            row.value = percent(live.hud.textScale);
            row.slider = (live.hud.textScale - kMinTextScale) / (kMaxTextScale - kMinTextScale);
            break;
        case Item::Captions:
            row.label = "Captions";
            row.value = onOff(live.hud.captions);
            break;
        case Item::Hints:
            row.label = "Hints";
            row.value = onOff(live.hud.hints);
            break;
        case Item::ShowFps:
            row.label = "Frame rate shown";
            row.value = onOff(live.hud.showFps);
            break;
        case Item::Ghost:
            row.label = "Ghost";
            row.value = onOff(live.hud.ghost);
            break;
        case Item::Defaults:
            row.label = "Defaults";
            break;
        case Item::Back:
            row.label = "Back";
            break;
        case Item::PlayAgain:
            row.label = "Play again";
            break;
        }
        rows.push_back(row);
    }
    return rows;
}

// Every page starts at its first row with no binding and no notice.
void MenuModel::open(Page page) {
    current = page;
    selection = 0;
    binding = -1;
    noticeText.clear();
    if (page == Page::Options)
        atOpen = live;
}

MenuModel::Outcome MenuModel::leaveOptions() {
    Outcome outcome;
    // Leaving Options, whether by Back or by the Back row, always asks for a save.
    outcome.save = true;
    open(Page::Pause);
    selection = 2; // back on "Options", where the player came from
    return outcome;
}

// While paused, a closed or end page gives way to Pause, and Pause or Options stay open. Once play
// goes on, the page becomes End after a game over and Closed otherwise.
MenuModel::Outcome MenuModel::follow(bool paused, bool gameOver) {
    Outcome outcome;
    if (paused) {
        if (current == Page::Closed || current == Page::End)
            open(Page::Pause);
        return outcome;
    }
    // Play goes on (P, Start, a new game): Options left that way is saved like Back.
    if (current == Page::Options)
        outcome.save = true;
    const Page wanted = gameOver ? Page::End : Page::Closed;
    // Opening only on a change keeps repeated calls from resetting the selection.
    if (current != wanted)
        open(wanted);
    return outcome;
}

MenuModel::Outcome MenuModel::command(MenuCommand command) {
    const std::vector<Item> list = items();
    if (list.empty())
        return Outcome{};
    if (binding >= 0) {
        // Only Back (the pad's B) speaks to a binding: it cancels.
        if (command == MenuCommand::Back) {
            binding = -1;
            noticeText.clear();
        }
        return Outcome{};
    }
    const int count = static_cast<int>(list.size());
    // `selection` stays in range because open() sets 0, hover() and click() check it, and the
    // moves below wrap.
    const Item item = list[static_cast<std::size_t>(selection)];
    // The end screen's buttons stand side by side: Left and Right move between them.
    const bool sideBySide = current == Page::End;
    switch (command) {
    case MenuCommand::Up:
        // Wraps around: Up from the first of four rows gives (0 + 3) % 4 = 3, the last row.
        selection = (selection + count - 1) % count;
        break;
    case MenuCommand::Down:
        selection = (selection + 1) % count;
        break;
    case MenuCommand::Left:
    case MenuCommand::Right: {
        const int direction = command == MenuCommand::Right ? 1 : -1;
        if (sideBySide) {
            selection = (selection + count + direction) % count;
            break;
        }
        return change(item, direction);
    }
    case MenuCommand::Accept:
        return activate(item);
    case MenuCommand::Back:
        if (current == Page::Options)
            return leaveOptions();
        if (current == Page::Pause) {
            Outcome outcome;
            outcome.resume = true;
            return outcome;
        }
        break;
    }
    // Reached after a move, or after a Back the page ignores, such as on End.
    noticeText.clear();
    return Outcome{};
}

// Toggles and Resolution step as Right does; slider rows fall to the default case and do nothing.
MenuModel::Outcome MenuModel::activate(Item item) {
    Outcome outcome;
    noticeText.clear();
    switch (item) {
    case Item::Resume:
        outcome.resume = true;
        break;
    case Item::NewGame:
    case Item::PlayAgain:
        outcome.newGame = true;
        break;
    case Item::Options:
        open(Page::Options);
        break;
    case Item::Quit:
        outcome.quit = true;
        break;
    case Item::Back:
        return leaveOptions();
    case Item::Defaults:
        outcome.defaults = true;
        break;
    case Item::KeyForward:
    case Item::KeyBack:
    case Item::KeyLeft:
    case Item::KeyRight:
    case Item::KeyJump:
        binding = actionOf(item);
        // From now on command() heeds only Back and pressKey() takes the next key.
        noticeText = std::string("Press a key for ") + actionLabel(binding) + " (Backspace: keep " +
                     readableKeyName(live.controls.keys[static_cast<std::size_t>(binding)]) + ")";
        break;
    case Item::InvertY:
    case Item::FullScreen:
    case Item::Captions:
    case Item::Hints:
    case Item::ShowFps:
    case Item::Ghost:
    case Item::Resolution:
        return change(item, 1);
    default:
        break;
    }
    return outcome;
}

// The flags compare the old live values with the defaults before they are overwritten. Only
// volume, controls, HUD and window settings are copied; other fields keep their values.
MenuModel::Outcome MenuModel::putBack(const PlayerOptions& defaults) {
    Outcome outcome;
    outcome.windowChanged = live.fullscreen != defaults.fullscreen ||
                            live.fullscreenWidth != defaults.fullscreenWidth ||
                            live.fullscreenHeight != defaults.fullscreenHeight;
    outcome.volumeChanged = live.audio.volume != defaults.audio.volume;
    outcome.optionsChanged = true;
    live.audio.volume = defaults.audio.volume;
    live.controls = defaults.controls;
    live.hud = defaults.hud;
    live.fullscreen = defaults.fullscreen;
    live.fullscreenWidth = defaults.fullscreenWidth;
    live.fullscreenHeight = defaults.fullscreenHeight;
    return outcome;
}

// Items without a value, such as Resume or the key rows, report no change.
MenuModel::Outcome MenuModel::change(Item item, int direction) {
    Outcome outcome;
    outcome.optionsChanged = true;
    noticeText.clear();
    ControlsSettings& controls = live.controls;
    switch (item) {
    case Item::Volume: {
        const float before = live.audio.volume;
        live.audio.volume = stepGrid(before, kVolumeStep, direction, 0.0f, 1.0f);
        // optionsChanged is set even when the value stays at an end; volumeChanged is set only
        // when the value moved.
        outcome.volumeChanged = live.audio.volume != before;
        break;
    }
    case Item::MouseSensitivity:
        controls.mouseSensitivity = stepStops(controls.mouseSensitivity, kSensitivityStops, direction);
        break;
    case Item::PadLookSpeed:
        controls.gamepadLookSpeed = stepStops(controls.gamepadLookSpeed, kLookSpeedStops, direction);
        break;
    case Item::TextSize:
        live.hud.textScale =
            stepGrid(live.hud.textScale, kTextScaleStep, direction, kMinTextScale, kMaxTextScale);
        break;
    case Item::InvertY:
        controls.invertY = !controls.invertY;
        break;
    case Item::Captions:
        live.hud.captions = !live.hud.captions;
        break;
    case Item::Hints:
        live.hud.hints = !live.hud.hints;
        break;
    case Item::ShowFps:
        live.hud.showFps = !live.hud.showFps;
        break;
    case Item::Ghost:
        live.hud.ghost = !live.hud.ghost;
        break;
    case Item::FullScreen:
        live.fullscreen = !live.fullscreen;
        outcome.windowChanged = true;
        break;
    case Item::Resolution: {
        // The next mode in the list; a size the list lacks (from window.ini) counts as before the first.
        const int count = static_cast<int>(modes.size());
        // Finds the mode matching the current size, with a negative size compared as 0; the last
        // match wins.
        int at = -1;
        for (int i = 0; i < count; ++i)
            if (modes[static_cast<std::size_t>(i)].width == std::max(live.fullscreenWidth, 0) &&
                modes[static_cast<std::size_t>(i)].height == std::max(live.fullscreenHeight, 0))
                at = i;
        // count is at least 1. With three modes at index 2, Right wraps to (2 + 3 + 1) % 3 = 0.
        // From a size not in the list, Right gives the first mode and Left the last.
        const int next = at < 0 ? (direction > 0 ? 0 : count - 1) : (at + count + direction) % count;
        live.fullscreenWidth = modes[static_cast<std::size_t>(next)].width;
        live.fullscreenHeight = modes[static_cast<std::size_t>(next)].height;
        outcome.windowChanged = live.fullscreen; // a window keeps its size; the mode is for full screen
        break;
    }
    default:
        outcome.optionsChanged = false;
        break;
    }
    return outcome;
}

// Non-slider rows report no change, so click() activates them instead.
MenuModel::Outcome MenuModel::setFraction(Item item, float fraction) {
    Outcome outcome;
    outcome.optionsChanged = true;
    switch (item) {
    case Item::Volume: {
        const float before = live.audio.volume;
        live.audio.volume = gridAt(fraction, kVolumeStep, 0.0f, 1.0f);
        outcome.volumeChanged = live.audio.volume != before;
        break;
    }
    case Item::MouseSensitivity:
        live.controls.mouseSensitivity = stopAt(fraction, kSensitivityStops);
        break;
    case Item::PadLookSpeed:
        live.controls.gamepadLookSpeed = stopAt(fraction, kLookSpeedStops);
        break;
    case Item::TextSize:
        live.hud.textScale = gridAt(fraction, kTextScaleStep, kMinTextScale, kMaxTextScale);
        break;
    default:
        outcome.optionsChanged = false;
        break;
    }
    return outcome;
}

MenuModel::Outcome MenuModel::pressKey(int key) {
    if (binding < 0)
        return Outcome{};
    const int action = binding;
    const std::string name = readableKeyName(key);
    // Backspace is checked before the name, so it always cancels and can never be bound.
    if (key == GLFW_KEY_BACKSPACE) {
        binding = -1;
        noticeText.clear();
        return Outcome{};
    }
    // Refused keys keep the binding waiting: the player tries another or cancels.
    if (name.empty()) {
        noticeText = "That key cannot be bound: try another";
        return Outcome{};
    }
    // A non-null result names the game's own use of the key, and such keys are refused.
    if (const char* use = ControlsSettings::reservedUse(key)) {
        noticeText = name + " is kept by the game (" + use + ")";
        return Outcome{};
    }
    std::array<int, ControlsSettings::ActionCount>& keys = live.controls.keys;
    // A key already on another action is refused, not swapped. Pressing the key this action
    // already has is accepted.
    for (int other = 0; other < ControlsSettings::ActionCount; ++other) {
        if (other != action && keys[static_cast<std::size_t>(other)] == key) {
            noticeText = name + " is already bound to " + actionLabel(other);
            return Outcome{};
        }
    }
    keys[static_cast<std::size_t>(action)] = key;
    binding = -1;
    noticeText.clear();
    Outcome outcome;
    outcome.optionsChanged = true;
    return outcome;
}

void MenuModel::hover(int row) {
    // Ignored while a binding waits, so the mouse cannot move the selection off the row being
    // bound.
    if (binding < 0 && row >= 0 && row < static_cast<int>(items().size()))
        selection = row;
}

// `fraction` is negative unless the click hit a slider's bar, where it sets the value. Any other
// row click activates the row like Accept.
MenuModel::Outcome MenuModel::click(int row, float fraction) {
    const std::vector<Item> list = items();
    if (binding >= 0 || row < 0 || row >= static_cast<int>(list.size()))
        return Outcome{};
    selection = row;
    const Item item = list[static_cast<std::size_t>(row)];
    if (fraction >= 0.0f) {
        const Outcome set = setFraction(item, fraction);
        if (set.optionsChanged)
            return set;
    }
    return activate(item);
}
