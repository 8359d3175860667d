// The menus without a window: the pages and what their entries ask of the game, the options they
// change, bindings refused by the controls file's rules, the layout the mouse hits, and a gamepad
// walking the menu through the same GLFW gamepad states the controls tests use.

#include "app/GamepadInput.h"
#include "app/MenuLayout.h"
#include "app/MenuModel.h"
#include "app/PlayControl.h"
#include "app/WindowInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Page = MenuModel::Page;
using Item = MenuModel::Item;

// Row labels in display order, for comparing a whole page against a list.
std::vector<std::string> labels(const MenuModel& menu) {
    std::vector<std::string> out;
    for (const MenuModel::Row& row : menu.rows())
        out.push_back(row.label);
    return out;
}

// Returns the index of the first row showing item on the current page, or -1 when the page lacks
// it.
int rowOf(const MenuModel& menu, Item item) {
    const std::vector<MenuModel::Row> rows = menu.rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].item == item)
            return static_cast<int>(i);
    return -1;
}

std::string valueOf(const MenuModel& menu, Item item) {
    // rowOf's result is cast straight to an index, so the item must be on the current page.
    return menu.rows()[static_cast<std::size_t>(rowOf(menu, item))].value;
}

// Moves the selection to `item` with Down, as a player would.
void selectItem(MenuModel& menu, Item item) {
    // At most one Down per row, so on a page without the item the loop stops rather than cycling
    // forever and the assertion reports it. The ASSERT only leaves this helper; the calling test
    // carries on.
    for (std::size_t i = 0; i < menu.rows().size() && menu.rows()[menu.selected()].item != item; ++i)
        menu.command(MenuCommand::Down);
    ASSERT_EQ(menu.rows()[menu.selected()].item, item);
}

// A menu opened on Options from the pause menu.
MenuModel optionsMenu(const PlayerOptions& options = {}, std::vector<ScreenMode> modes = {}) {
    // follow(paused, gameOver) with paused set opens the Pause page, where Options is then
    // selected and accepted.
    MenuModel menu(options, std::move(modes));
    menu.follow(true, false);
    selectItem(menu, Item::Options);
    menu.command(MenuCommand::Accept);
    return menu;
}

// GLFW reports trigger axes from -1 to 1 with -1 at rest, so a zeroed state would read as
// half-pulled triggers.
GLFWgamepadstate restingPad() {
    GLFWgamepadstate state{};
    state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
    state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    return state;
}

} // namespace

TEST(Menu, ThePageFollowsPlayAndTheEntriesAskForWhatTheySay) {
    MenuModel menu(PlayerOptions{}, {});
    // Neither paused nor game over: the menu stays closed.
    menu.follow(false, false);
    EXPECT_FALSE(menu.isOpen()) << "the game starts straight into play";

    menu.follow(true, false);
    ASSERT_EQ(menu.page(), Page::Pause);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"Resume", "New game", "Options", "Quit"}));
    EXPECT_EQ(menu.selected(), 0);
    // Row 0 is Resume, so Accept asks to resume.
    EXPECT_TRUE(menu.command(MenuCommand::Accept).resume);
    menu.command(MenuCommand::Up);
    EXPECT_EQ(menu.selected(), 3) << "Up from the first row wraps to the last";
    EXPECT_TRUE(menu.command(MenuCommand::Accept).quit);
    // From Quit (row 3), Down wraps to row 0, then moves to row 1, New game.
    menu.command(MenuCommand::Down);
    menu.command(MenuCommand::Down);
    EXPECT_TRUE(menu.command(MenuCommand::Accept).newGame);
    EXPECT_TRUE(menu.command(MenuCommand::Back).resume) << "Backspace on the pause menu plays on";

    // Down from New game reaches Options; Accept opens the Options page, and opening alone asks
    // for no save.
    menu.command(MenuCommand::Down);
    EXPECT_FALSE(menu.command(MenuCommand::Accept).save);
    ASSERT_EQ(menu.page(), Page::Options);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{
                                "Volume", "Mouse sensitivity", "Invert Y", "Gamepad look speed", "Forward",
                                "Back", "Left", "Right", "Jump", "Full screen", "Resolution", "Text size",
                                "Captions", "Hints", "Frame rate shown", "Ghost", "Defaults", "Back"}));
    EXPECT_TRUE(menu.command(MenuCommand::Back).save) << "leaving Options saves";
    EXPECT_EQ(menu.page(), Page::Pause);
    EXPECT_EQ(menu.rows()[menu.selected()].item, Item::Options) << "back where the player came from";

    // Play resumed from Options (P, Start) saves too; the game over shows the end screen's buttons.
    menu.command(MenuCommand::Accept);
    EXPECT_TRUE(menu.follow(false, false).save);
    EXPECT_FALSE(menu.isOpen());
    // Game over without pause shows the End page.
    menu.follow(false, true);
    ASSERT_EQ(menu.page(), Page::End);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"Play again", "Quit"}));
    EXPECT_TRUE(menu.command(MenuCommand::Accept).newGame);
    // On the side-by-side End buttons, Right moves from Play again to Quit.
    menu.command(MenuCommand::Right);
    EXPECT_TRUE(menu.command(MenuCommand::Accept).quit) << "the buttons stand side by side";
    EXPECT_FALSE(menu.command(MenuCommand::Back).resume) << "the end screen has nothing to go back to";
    // Paused takes precedence over game over when choosing the page.
    menu.follow(true, true);
    EXPECT_EQ(menu.page(), Page::Pause) << "paused on the end screen";
    menu.follow(false, true);
    EXPECT_EQ(menu.page(), Page::End);
}

TEST(Menu, ValuesStepWithinTheirRangesAndSaveAsTheReadersReadThem) {
    PlayerOptions start;
    start.audio.volume = 0.8f;
    MenuModel menu = optionsMenu(start);
    // Each Left step lowers the volume by 0.1, so five steps from 0.8 land on 0.3, compared
    // exactly.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(menu.command(MenuCommand::Left).volumeChanged);
    EXPECT_EQ(menu.options().audio.volume, 0.3f);
    EXPECT_EQ(valueOf(menu, Item::Volume), "30 %");
    EXPECT_FLOAT_EQ(menu.rows()[0].slider, 0.3f);
    // changedSettings compares the options when the menu opened with the current ones and lists,
    // per file, only the keys that changed; here only audio.ini's volume, written as "0.3".
    const std::vector<SettingsFileChanges> saved = changedSettings(menu.optionsAtOpen(), menu.options());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].fileName, "audio.ini");
    ASSERT_EQ(saved[0].changes.size(), 1u);
    EXPECT_EQ(saved[0].changes[0].value, "0.3");

    // Five more steps reach 0.0; the sixth Left below reports no change.
    for (int i = 0; i < 5; ++i)
        menu.command(MenuCommand::Left);
    EXPECT_EQ(menu.options().audio.volume, 0.0f);
    EXPECT_FALSE(menu.command(MenuCommand::Left).volumeChanged) << "no step below silence";

    // Each value's ends, and a value from the file between two stops moves to the next one.
    struct Case {
        Item item;
        int steps;
        std::string value;
    };
    // Values between two stops: sensitivity 0.12 sits between 0.10 and 0.15, text size 1.1 between
    // 100 % and 125 %. One step either way lands on the neighbouring stop, and 40 steps pin to the
    // ends.
    PlayerOptions odd;
    odd.controls.mouseSensitivity = 0.12f;
    odd.hud.textScale = 1.1f;
    const Case cases[] = {
        {Item::MouseSensitivity, 1, "0.15"},
        {Item::MouseSensitivity, -1, "0.10"},
        {Item::MouseSensitivity, 40, "1.00"},
        {Item::MouseSensitivity, -40, "0.02"},
        {Item::PadLookSpeed, 1, "150"},
        {Item::PadLookSpeed, -40, "30"},
        {Item::TextSize, 1, "125 %"},
        {Item::TextSize, -1, "100 %"},
        {Item::TextSize, 40, "300 %"},
        {Item::TextSize, -40, "50 %"},
        {Item::InvertY, 1, "On"},
        {Item::Captions, 1, "On"},
        {Item::Hints, 1, "Off"},
        {Item::ShowFps, 2, "Off"},
        {Item::Ghost, 1, "Off"},
    };
    for (const Case& c : cases) {
        // The row index comes from the earlier menu; every Options page has the same rows, so it
        // matches the fresh menu's.
        SCOPED_TRACE(testing::Message() << "row " << rowOf(menu, c.item) << ", " << c.steps << " steps");
        // A fresh menu per case so steps from earlier cases do not accumulate.
        MenuModel fresh = optionsMenu(odd);
        selectItem(fresh, c.item);
        for (int i = 0; i < std::abs(c.steps); ++i)
            fresh.command(c.steps > 0 ? MenuCommand::Right : MenuCommand::Left);
        EXPECT_EQ(valueOf(fresh, c.item), c.value);
    }
}

TEST(Menu, ABindingIsRefusedByTheControlsFilesRulesWithTheReason) {
    struct Case {
        const char* what;
        int key;
        // Empty when the key is accepted.
        std::string notice; // "" when taken
        int jumpAfter;
    };
    // Only a free key and the key already bound are taken, and both report optionsChanged. Keys
    // the game reserves, a key bound to another action, and GLFW_KEY_UNKNOWN are refused, each
    // with its own notice, and Jump keeps Space.
    const Case cases[] = {
        {"a free key", GLFW_KEY_J, "", GLFW_KEY_J},
        {"the key it has", GLFW_KEY_SPACE, "", GLFW_KEY_SPACE},
        {"pause", GLFW_KEY_P, "P is kept by the game (pause)", GLFW_KEY_SPACE},
        {"full screen", GLFW_KEY_F11, "F11 is kept by the game (full screen)", GLFW_KEY_SPACE},
        {"play again", GLFW_KEY_R, "R is kept by the game (play again)", GLFW_KEY_SPACE},
        {"another action's", GLFW_KEY_W, "W is already bound to Forward", GLFW_KEY_SPACE},
        {"a key without a name", GLFW_KEY_UNKNOWN, "That key cannot be bound: try another", GLFW_KEY_SPACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuModel menu = optionsMenu();
        selectItem(menu, Item::KeyJump);
        menu.command(MenuCommand::Accept);
        ASSERT_TRUE(menu.waitingForKey());
        EXPECT_EQ(menu.notice(), "Press a key for Jump (Backspace: keep Space)");
        // optionsChanged is set exactly when the key is accepted, even when it equals the current
        // binding.
        EXPECT_EQ(menu.pressKey(c.key).optionsChanged, c.notice.empty());
        EXPECT_EQ(menu.notice(), c.notice);
        EXPECT_EQ(menu.options().controls.keys[ControlsSettings::Jump], c.jumpAfter);
        EXPECT_EQ(menu.waitingForKey(), !c.notice.empty()) << "a refused key leaves the binding waiting";
        // Backspace and the pad's B cancel; the commands meanwhile do not move the selection.
        menu.command(MenuCommand::Down);
        // After an accepted key the binding ends and Down moves from Jump to Full screen, the next
        // row. While a binding still waits, Down leaves the selection on Jump.
        EXPECT_EQ(menu.rows()[menu.selected()].item, c.notice.empty() ? Item::FullScreen : Item::KeyJump);
        if (menu.waitingForKey()) {
            // Backspace cancels the wait and leaves Space bound.
            menu.pressKey(GLFW_KEY_BACKSPACE);
            EXPECT_FALSE(menu.waitingForKey());
            EXPECT_EQ(menu.options().controls.keys[ControlsSettings::Jump], GLFW_KEY_SPACE);
        }
    }
    MenuModel menu = optionsMenu();
    selectItem(menu, Item::KeyForward);
    menu.command(MenuCommand::Accept);
    // The Back command, which the pad's B sends, cancels the wait here instead of leaving the
    // page.
    menu.command(MenuCommand::Back);
    EXPECT_FALSE(menu.waitingForKey()) << "the pad's B cancels";
    EXPECT_EQ(menu.page(), Page::Options) << "...without leaving Options";
}

TEST(Menu, DefaultsAndTheWindowModeAskForTheWindowOnlyWhenItChanges) {
    PlayerOptions defaults;
    defaults.audio.volume = 0.8f;
    PlayerOptions mine;
    mine.audio.volume = 0.2f;
    mine.controls.keys[ControlsSettings::Jump] = GLFW_KEY_J;
    mine.hud.captions = true;
    // Resolution cycles Monitor's own, then each listed mode in order, then back to Monitor's own.
    const std::vector<ScreenMode> modes{{1920, 1080}, {1280, 768}};

    MenuModel menu = optionsMenu(mine, modes);
    selectItem(menu, Item::Resolution);
    EXPECT_EQ(valueOf(menu, Item::Resolution), "Monitor's own");
    // In a window the chosen mode is only stored, so no window change is asked.
    MenuModel::Outcome outcome = menu.command(MenuCommand::Right);
    EXPECT_EQ(valueOf(menu, Item::Resolution), "1920 x 1080");
    EXPECT_FALSE(outcome.windowChanged) << "a window keeps its size";
    // Up from Resolution reaches Full screen, the row above it, and Accept toggles it on.
    menu.command(MenuCommand::Up);
    EXPECT_TRUE(menu.command(MenuCommand::Accept).windowChanged) << "full screen on";
    EXPECT_TRUE(menu.options().fullscreen);
    // Back down to Resolution: with full screen on, a new mode does ask for a window change.
    menu.command(MenuCommand::Down);
    EXPECT_TRUE(menu.command(MenuCommand::Right).windowChanged) << "a new mode in full screen";
    EXPECT_EQ(valueOf(menu, Item::Resolution), "1280 x 768");
    menu.command(MenuCommand::Right);
    EXPECT_EQ(valueOf(menu, Item::Resolution), "Monitor's own") << "round again";

    selectItem(menu, Item::Defaults);
    // The Defaults row only asks the loop for the shipped settings; the options are untouched
    // until putBack supplies them.
    outcome = menu.command(MenuCommand::Accept);
    EXPECT_TRUE(outcome.defaults) << "the loop reads the shipped files when asked";
    EXPECT_EQ(menu.options().audio.volume, 0.2f) << "...and hands them back";
    // putBack replaces every option: the volume goes from 0.2 to 0.8, Jump returns from J,
    // captions turn off, and full screen, turned on above, turns off, so the window changes.
    outcome = menu.putBack(defaults);
    EXPECT_TRUE(outcome.optionsChanged && outcome.volumeChanged && outcome.windowChanged);
    EXPECT_EQ(menu.options().audio.volume, 0.8f);
    EXPECT_EQ(menu.options().controls.keys, defaults.controls.keys);
    EXPECT_FALSE(menu.options().hud.captions);
    EXPECT_FALSE(menu.options().fullscreen);
    // With the options already equal to the defaults, a second putBack reports no volume or window
    // change.
    outcome = menu.putBack(defaults);
    EXPECT_FALSE(outcome.volumeChanged || outcome.windowChanged) << "defaults again change nothing";
}

TEST(Menu, TheLayoutFitsEveryWindowAndTheMouseHitsWhatIsDrawn) {
    MenuModel menu = optionsMenu();
    const int rows = static_cast<int>(menu.rows().size());
    struct Window {
        int width, height;
        float scale;
    };
    // Sizes from 640x480 to 1920x1080, at scales from 0.5 to 3, so both shrinking and large text
    // must fit.
    for (const Window& w : {Window{640, 480, 1.0f}, Window{1280, 768, 1.0f}, Window{1280, 768, 3.0f},
                            Window{1920, 1080, 0.5f}, Window{1920, 1080, 3.0f}}) {
        for (const Page page : {Page::Pause, Page::Options, Page::End}) {
            // Options uses the model's row count; Pause has 4 rows and End has 2.
            const int count = page == Page::Options ? rows : page == Page::Pause ? 4 : 2;
            SCOPED_TRACE(testing::Message()
                         << w.width << "x" << w.height << " at " << w.scale << ", " << count << " rows");
            const MenuLayout layout(page, count, w.width, w.height, w.scale);
            ASSERT_EQ(static_cast<int>(layout.rows().size()), count);
            // Text stays at least 10 units high even at scale 0.5.
            EXPECT_GE(layout.textSize(), 10.0f);
            for (int i = 0; i < count; ++i) {
                const MenuRect& r = layout.rows()[static_cast<std::size_t>(i)];
                EXPECT_GE(r.left, 0.0f);
                EXPECT_GE(r.top, 0.0f);
                EXPECT_LE(r.right, static_cast<float>(w.width));
                EXPECT_LE(r.bottom, static_cast<float>(w.height));
                EXPECT_GE(r.height(), layout.textSize()) << "a row holds its text";
                // A row's centre and a point just inside its bottom-left corner both hit that row.
                EXPECT_EQ(layout.rowAt((r.left + r.right) / 2, (r.top + r.bottom) / 2), i);
                EXPECT_EQ(layout.rowAt(r.left + 1, r.bottom - 1), i);
                if (i > 0) {
                    const MenuRect& before = layout.rows()[static_cast<std::size_t>(i - 1)];
                    // Consecutive rows are either stacked or side by side, as End's buttons are.
                    EXPECT_TRUE(before.bottom <= r.top || before.right <= r.left) << "rows do not overlap";
                }
            }
            if (page != Page::End) {
                EXPECT_LE(layout.title().bottom, layout.rows().front().top);
                EXPECT_GE(layout.notice().top, layout.rows().back().bottom);
                EXPECT_LE(layout.notice().bottom, static_cast<float>(w.height));
            } else {
                // End's buttons sit in the bottom fifth of the window.
                EXPECT_GT(layout.rows().front().top, 0.8f * static_cast<float>(w.height))
                    << "under the end lines";
            }
            // (1, 1) is just inside the top-left corner, outside every row.
            EXPECT_EQ(layout.rowAt(1.0, 1.0), -1) << "the corner is no row";
        }
    }

    // A click on the volume bar sets the volume where it hit; beside it the row acts as a whole.
    const MenuLayout layout(Page::Options, rows, 1280, 768, 1.0f);
    // Row 0 is Volume, whose slider bar these checks use.
    const MenuRect bar = layout.bar(0);
    const double middle = (bar.top + bar.bottom) / 2.0;
    EXPECT_FLOAT_EQ(layout.barFraction(0, bar.left, middle), 0.0f);
    EXPECT_FLOAT_EQ(layout.barFraction(0, bar.right, middle), 1.0f);
    // A point on the row but left of the bar gives a negative fraction, meaning the bar was
    // missed.
    EXPECT_LT(layout.barFraction(0, layout.rows()[0].left + 1.0, middle), 0.0f);
    const double x30 = bar.left + 0.3 * bar.width();
    // A click 30 % along the bar sets the volume to exactly 0.3.
    EXPECT_TRUE(menu.click(0, layout.barFraction(0, x30, middle)).volumeChanged);
    EXPECT_EQ(menu.options().audio.volume, 0.3f);
    const int invert = rowOf(menu, Item::InvertY);
    // Hovering moves the selection to that row. A click with fraction -1, off any bar, acts on the
    // row as a whole, toggling Invert Y.
    menu.hover(invert);
    EXPECT_EQ(menu.selected(), invert);
    menu.click(invert, -1.0f);
    EXPECT_TRUE(menu.options().controls.invertY);
}

// The pad as GLFW reports it: each d-pad press, each push of the stick past the line, A and B count
// once; Start is pause's, as in play.
TEST(Menu, AGamepadWalksTheMenuAndStartResumes) {
    GamepadInput pad;
    MenuModel menu(PlayerOptions{}, {});
    PlayControl play;
    // Starts the play state unpaused, as the game starts straight into play.
    play.apply({}, false);
    struct Step {
        const char* what;
        int button; // pressed in this state, -1 none
        float stickX, stickY;
        std::vector<MenuCommand> commands;
        bool start;
        Page page; // after the pass
    };
    using C = MenuCommand;
    // Start pauses; d-pad and stick each move down once, reaching Options; A opens it. Two
    // separate left pushes lower the volume twice, while a small push and a push held on give
    // nothing; B returns to Pause and Start closes the menu.
    const Step steps[] = {
        {"Start pauses", GLFW_GAMEPAD_BUTTON_START, 0.0f, 0.0f, {}, true, Page::Pause},
        {"released", -1, 0.0f, 0.0f, {}, false, Page::Pause},
        {"d-pad down", GLFW_GAMEPAD_BUTTON_DPAD_DOWN, 0.0f, 0.0f, {C::Down}, false, Page::Pause},
        {"held: once", GLFW_GAMEPAD_BUTTON_DPAD_DOWN, 0.0f, 0.0f, {}, false, Page::Pause},
        {"released", -1, 0.0f, 0.0f, {}, false, Page::Pause},
        {"stick down past the line", -1, 0.0f, 0.7f, {C::Down}, false, Page::Pause},
        {"A on Options", GLFW_GAMEPAD_BUTTON_A, 0.0f, 0.0f, {C::Accept}, false, Page::Options},
        {"released", -1, 0.0f, 0.0f, {}, false, Page::Options},
        {"stick a little left: nothing", -1, -0.3f, 0.0f, {}, false, Page::Options},
        {"stick left past the line", -1, -0.8f, 0.0f, {C::Left}, false, Page::Options},
        {"still left", -1, -0.9f, 0.0f, {}, false, Page::Options},
        {"back to the middle", -1, 0.0f, 0.0f, {}, false, Page::Options},
        {"left again", -1, -0.8f, 0.1f, {C::Left}, false, Page::Options},
        {"B: back to the pause menu", GLFW_GAMEPAD_BUTTON_B, 0.0f, 0.0f, {C::Back}, false, Page::Pause},
        {"released", -1, 0.0f, 0.0f, {}, false, Page::Pause},
        {"Start resumes", GLFW_GAMEPAD_BUTTON_START, 0.0f, 0.0f, {}, true, Page::Closed},
    };
    MenuModel::Outcome outcomes;
    double now = 0.0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Passes are 1/60 s apart, well under the 0.4 s before a held direction repeats, so a held
        // input in consecutive steps adds nothing.
        now += 1.0 / 60.0;
        GLFWgamepadstate state = restingPad();
        if (step.button >= 0)
            state.buttons[step.button] = GLFW_PRESS;
        state.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = step.stickX;
        state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = step.stickY;
        const GamepadInput::Pass pass = pad.read(state, 120.0f, now);
        EXPECT_EQ(pass.menu, step.commands);
        EXPECT_EQ(pass.start, step.start);
        // As the frame loop does it: the menu's commands, then play decided, then the page.
        MenuModel::Outcome outcome;
        // A pass's commands are applied to the menu before play is decided, so a resume from the
        // menu reaches play.apply in the same pass.
        for (const MenuCommand command : pass.menu)
            outcome += menu.command(command);
        PlayControl::Requests requests;
        requests.padStart = pass.start;
        requests.resume = outcome.resume;
        play.apply(requests, false);
        // The page follows play's paused state after apply, so Start's pause or resume shows in
        // the same pass.
        outcome += menu.follow(play.isPaused(), false);
        outcomes += outcome;
        EXPECT_EQ(menu.page(), step.page);
    }
    // Two Left steps of 0.1 each from the default volume.
    EXPECT_FLOAT_EQ(menu.options().audio.volume, AudioSettings::defaultVolume - 0.2f);
    EXPECT_TRUE(outcomes.save) << "B left Options";
    EXPECT_FALSE(play.isPaused());
}

// A direction held steps like a key held: once at the press, again after 0.4 s, then every 0.1 s.
// A and B never repeat. Read at 60 passes a second, as the frame loop does.
TEST(Menu, AHeldPadDirectionRepeatsLikeAKeyButAAndBDoNot) {
    struct Case {
        const char* what;
        int button; // held, -1 none
        float stickX, stickY;
        MenuCommand command;
        // One second held: the press, a repeat at 0.4 s, then 0.5 s through 1.0 s, 8 in all.
        // Sampling at 60 passes a second may miss the last one, hence 7.
        int fewest, most; // steps in a second held, the press's own included
    };
    using C = MenuCommand;
    const Case cases[] = {
        {"d-pad up", GLFW_GAMEPAD_BUTTON_DPAD_UP, 0.0f, 0.0f, C::Up, 7, 8},
        {"d-pad right", GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, 0.0f, 0.0f, C::Right, 7, 8},
        {"stick down past the line", -1, 0.0f, 0.8f, C::Down, 7, 8},
        {"stick left past the line", -1, -0.6f, 0.0f, C::Left, 7, 8},
        {"A", GLFW_GAMEPAD_BUTTON_A, 0.0f, 0.0f, C::Accept, 1, 1},
        {"B", GLFW_GAMEPAD_BUTTON_B, 0.0f, 0.0f, C::Back, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GLFWgamepadstate held = restingPad();
        if (c.button >= 0)
            held.buttons[c.button] = GLFW_PRESS;
        held.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = c.stickX;
        held.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = c.stickY;
        GamepadInput pad;
        const double start = 100.0; // any clock: only the time since the press counts
        // Holds from `from` for `seconds`; returns the commands of every pass.
        const auto hold = [&](double from, double seconds) {
            std::vector<MenuCommand> all;
            // Passes run from 0 to lround(seconds·60) inclusive: 61 passes, times 0 to 1.0 s, for
            // one second.
            for (int pass = 0; pass <= static_cast<int>(std::lround(seconds * 60.0)); ++pass) {
                const std::vector<MenuCommand> got = pad.read(held, 120.0f, from + pass / 60.0).menu;
                EXPECT_LE(got.size(), 1u) << "pass " << pass;
                all.insert(all.end(), got.begin(), got.end());
            }
            return all;
        };
        const std::vector<MenuCommand> second = hold(start, 1.0);
        EXPECT_GE(static_cast<int>(second.size()), c.fewest);
        EXPECT_LE(static_cast<int>(second.size()), c.most);
        EXPECT_EQ(std::count(second.begin(), second.end(), c.command), static_cast<long>(second.size()))
            << "nothing but the held one";

        // Let go, then hold again: one step at the press, and none more before 0.4 s.
        EXPECT_TRUE(pad.read(restingPad(), 120.0f, start + 1.05).menu.empty());
        // 0.35 s is 22 passes ending before 0.4 s after the press, so only the press's own step
        // appears.
        EXPECT_EQ(hold(start + 1.1, 0.35), std::vector<MenuCommand>{c.command}) << "a fresh press";
    }
}

TEST(Menu, KeysReachTheMenuWhileItIsOpenAndEveryKeyButEscapeReachesABinding) {
    WindowInput input(DrawOptions{}, 1280, 768);
    const auto release = [&input](std::initializer_list<int> keys) {
        for (const int key : keys) {
            input.recordKey(key, GLFW_PRESS);
            input.recordKey(key, GLFW_RELEASE);
        }
    };
    // While key use is play, menu keys produce no menu commands.
    release({GLFW_KEY_DOWN, GLFW_KEY_ENTER});
    EXPECT_TRUE(input.takeMenuCommands().empty()) << "playing, the arrows are the player's";

    input.setKeyUse(WindowInput::KeyUse::Menu);
    // In Menu use the arrows map to moves, Enter, keypad Enter and Space to Accept, and Backspace
    // to Back. P toggles pause instead, and J gives nothing.
    release({GLFW_KEY_DOWN, GLFW_KEY_UP, GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_ENTER, GLFW_KEY_KP_ENTER,
             GLFW_KEY_SPACE, GLFW_KEY_BACKSPACE, GLFW_KEY_P, GLFW_KEY_J});
    using C = MenuCommand;
    EXPECT_EQ(input.takeMenuCommands(), (std::vector<MenuCommand>{C::Down, C::Up, C::Left, C::Right,
                                                                  C::Accept, C::Accept, C::Accept, C::Back}));
    EXPECT_EQ(input.takePlayRequests().pauseToggles, 1) << "P still resumes from the menu";
    EXPECT_TRUE(input.takeMenuKeys().empty());

    // In Binding use every key pressed goes raw to takeMenuKeys in order, with no menu command or
    // pause toggle, so the menu can refuse P by its own rules.
    input.setKeyUse(WindowInput::KeyUse::Binding);
    release({GLFW_KEY_P, GLFW_KEY_J, GLFW_KEY_DOWN});
    EXPECT_EQ(input.takeMenuKeys(), (std::vector<int>{GLFW_KEY_P, GLFW_KEY_J, GLFW_KEY_DOWN}));
    EXPECT_EQ(input.takePlayRequests().pauseToggles, 0) << "P is the binding's, to be refused";
    EXPECT_TRUE(input.takeMenuCommands().empty());
}
