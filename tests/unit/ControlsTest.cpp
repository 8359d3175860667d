// The player's controls without a window: the controls file, key names, how the keyboard, the mouse
// and a gamepad become one pass's input, and pausing and playing again.

#include "app/ControlsSettings.h"
#include "app/GamepadInput.h"
#include "app/InputMapping.h"
#include "app/KeyNames.h"
#include "app/PlayControl.h"
#include "framework/Settings.h"
#include "game/GameSession.h"

#include "../support/RealLevel.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Only the name the messages quote: read() is given parsed text, so no file is opened.
const std::string kFile = "assets/settings/controls.ini";

// Builds the exact one-line message read() prints for a rejected value. Here entry may carry a
// reason in parentheses, e.g. "jump = SPACEBAR (not a key's name)", and defaultText is the value
// used instead.
std::string unusable(const std::string& entry, const std::string& defaultText) {
    return "ERROR: Unusable value in '" + kFile + "': " + entry + ". Using the default " + defaultText +
           " instead.\n";
}

using Keys = std::array<int, ControlsSettings::ActionCount>;
// Defaults in action order forward, back, left, right, jump, which the expected key lists below
// show to be W, S, A, D and SPACE.
const Keys kDefaultKeys = ControlsSettings::defaultKeys;

} // namespace

TEST(Controls, KeyNamesReadInAnyCaseAndRoundTrip) {
    const std::pair<const char*, int> known[] = {
        {"W", GLFW_KEY_W},
        {"w", GLFW_KEY_W},
        {"space", GLFW_KEY_SPACE},
        {"UP", GLFW_KEY_UP},
        {"Left_Shift", GLFW_KEY_LEFT_SHIFT},
        {"7", GLFW_KEY_7},
        {"KP_0", GLFW_KEY_KP_0},
        {"F2", GLFW_KEY_F2},
        {"f12", GLFW_KEY_F12},
        {"RIGHT_ALT", GLFW_KEY_RIGHT_ALT},
    };
    // Each name must parse, and keyName's output must parse back to the same key, which keeps the
    // two directions in step.
    for (const auto& [name, key] : known) {
        EXPECT_EQ(keyFromName(name), key) << name;
        EXPECT_EQ(keyFromName(keyName(key)), key) << name;
    }
    // The rejects show that names match whole, with no trimming of spaces. Function keys run F1 to
    // F12 with no leading zero, and keypad digits stop at 9.
    for (const char* notAKey : {"", "WW", "F0", "F13", "F01", "KP_10", "SPACEBAR", "LEFT SHIFT", " W"})
        EXPECT_FALSE(keyFromName(notAKey).has_value()) << '"' << notAKey << '"';
}

TEST(Controls, TheFileSetsSensitivityInversionKeysAndPadSpeed) {
    std::ostringstream console;
    // A fully usable file prints nothing, and the keys come back in action order.
    const ControlsSettings controls = ControlsSettings::read(
        parseSettingsText("[controls]\nmouse_sensitivity = 0.25\ninvert_y = yes\nforward = UP\nback = down\n"
                          "left = LEFT\nright = RIGHT\njump = RIGHT_CONTROL\ngamepad_look_speed = 200\n"),
        kFile, console);
    EXPECT_EQ(console.str(), "");
    EXPECT_FLOAT_EQ(controls.mouseSensitivity, 0.25f);
    EXPECT_TRUE(controls.invertY);
    EXPECT_FLOAT_EQ(controls.gamepadLookSpeed, 200.0f);
    EXPECT_EQ(controls.keys,
              (Keys{GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_RIGHT_CONTROL}));

    // An empty text gives the defaults without a message: sensitivity 0.1, no inversion and the
    // default keys.
    const ControlsSettings none = ControlsSettings::read(parseSettingsText(""), kFile, console);
    EXPECT_EQ(console.str(), "");
    EXPECT_FLOAT_EQ(none.mouseSensitivity, 0.1f);
    EXPECT_FALSE(none.invertY);
    EXPECT_EQ(none.keys, kDefaultKeys);
}

TEST(Controls, UnusableValuesFallBackWithOneLineEach) {
    struct Case {
        std::string text;
        std::string console;
        Keys keys = kDefaultKeys;
        float sensitivity = 0.1f;
    };
    // Sensitivity 10 is accepted, while 10.5, 0, -1, nan and words are refused. The usable values
    // therefore include 10 and exclude zero, negatives and anything above 10.
    const std::vector<Case> cases = {
        {"mouse_sensitivity = 0", unusable("mouse_sensitivity = 0", "0.1")},
        {"mouse_sensitivity = -1", unusable("mouse_sensitivity = -1", "0.1")},
        {"mouse_sensitivity = 10", "", kDefaultKeys, 10.0f},
        {"mouse_sensitivity = 10.5", unusable("mouse_sensitivity = 10.5", "0.1")},
        {"mouse_sensitivity = nan", unusable("mouse_sensitivity = nan", "0.1")},
        {"mouse_sensitivity = fast", unusable("mouse_sensitivity = fast", "0.1")},
        {"gamepad_look_speed = 0", unusable("gamepad_look_speed = 0", "120")},
        {"invert_y = sometimes", unusable("invert_y = sometimes", "false")},
        {"jump = SPACEBAR", unusable("jump = SPACEBAR (not a key's name)", "SPACE")},
        // The game's own keys are not for walking.
        {"forward = F1", unusable("forward = F1 (the game uses F1)", "W")},
        {"back = escape", unusable("back = escape (the game uses ESCAPE)", "S")},
        {"left = N", unusable("left = N (the game uses N)", "A")},
        {"right = F11", unusable("right = F11 (the game uses F11)", "D")},
        {"jump = P", unusable("jump = P (the game uses P)", "SPACE")},
        {"jump = r", unusable("jump = r (the game uses R)", "SPACE")},
        // Bound twice: a written key gives way to a default one, the later written one to the earlier.
        {"jump = W", unusable("jump = W (already bound to forward)", "SPACE")},
        {"forward = A", unusable("forward = A (already bound to left)", "W")},
        {"left = UP\nright = UP",
         unusable("right = UP (already bound to left)", "D"),
         {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_UP, GLFW_KEY_D, GLFW_KEY_SPACE}},
        // A default key left free may be taken by another action...
        {"right = UP\njump = D", "", {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_UP, GLFW_KEY_D}},
        // ...until its own action falls back onto it: then the one that took it gives way too.
        {"left = UP\nright = UP\njump = D",
         unusable("right = UP (already bound to left)", "D") +
             unusable("jump = D (already bound to right)", "SPACE"),
         {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_UP, GLFW_KEY_D, GLFW_KEY_SPACE}},
        {"forward = D\nright = W", "", {GLFW_KEY_D, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_W, GLFW_KEY_SPACE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ostringstream console;
        const ControlsSettings controls =
            ControlsSettings::read(parseSettingsText("[controls]\n" + c.text + "\n"), kFile, console);
        EXPECT_EQ(console.str(), c.console);
        EXPECT_EQ(controls.keys, c.keys);
        EXPECT_FLOAT_EQ(controls.mouseSensitivity, c.sensitivity);
        // Whatever the file says, five different keys, none of them the game's.
        for (int a = 0; a < ControlsSettings::ActionCount; ++a) {
            for (int b = a + 1; b < ControlsSettings::ActionCount; ++b)
                EXPECT_NE(controls.keys[a], controls.keys[b]);
            for (int reserved : ControlsSettings::reservedKeys)
                EXPECT_NE(controls.keys[a], reserved);
        }
    }
}

// An action written again (a second line, or an indented line that continues it) keeps its first
// key, like every other setting, and one line says so however many times it was repeated.
TEST(Controls, AnActionWrittenMoreThanOnceKeepsItsFirstKey) {
    // Builds the single message for an action written more than once; first is the value kept.
    const auto repeated = [](const std::string& name, const std::string& first) {
        return "ERROR: More than one value for " + name + " in '" + kFile + "'. Using the first, " + first +
               "; the later ones are ignored.\n";
    };
    // One first line and 10,000 repeats still give exactly one message, so repeats are reported
    // once per action, not once per line.
    std::string tenThousand = "forward = UP\n";
    for (int i = 0; i < 10000; ++i)
        tenThousand += "forward = DOWN\n";
    struct Case {
        const char* what;
        std::string text;
        std::string console;
        Keys keys;
    };
    // When the kept first value is itself refused, the repeat note is printed before the rejection
    // and the action falls back to its default. The later values are never tried in its place.
    const std::vector<Case> cases = {
        {"twice",
         "forward = UP\nforward = DOWN",
         repeated("forward", "UP"),
         {GLFW_KEY_UP, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_SPACE}},
        {"10,001 times",
         tenThousand,
         repeated("forward", "UP"),
         {GLFW_KEY_UP, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_SPACE}},
        {"continued",
         "jump = UP\n  DOWN",
         repeated("jump", "UP"),
         {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_UP}},
        {"the same key twice",
         "left = LEFT\nleft = LEFT",
         repeated("left", "LEFT"),
         {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_LEFT, GLFW_KEY_D, GLFW_KEY_SPACE}},
        // The first value is judged like any value; the later ones never count.
        {"first one unusable", "back = F1\nback = DOWN",
         repeated("back", "F1") + unusable("back = F1 (the game uses F1)", "S"), kDefaultKeys},
        {"first one bound already", "jump = W\njump = UP",
         repeated("jump", "W") + unusable("jump = W (already bound to forward)", "SPACE"), kDefaultKeys},
        {"two actions",
         "forward = UP\nforward = W\nback = DOWN\nback = S",
         repeated("forward", "UP") + repeated("back", "DOWN"),
         {GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_SPACE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream console;
        const ControlsSettings controls =
            ControlsSettings::read(parseSettingsText("[controls]\n" + c.text + "\n"), kFile, console);
        EXPECT_EQ(console.str(), c.console);
        EXPECT_EQ(controls.keys, c.keys);
    }
}

TEST(Controls, TheMouseTurnsByTheSensitivityAndInvertYFlipsItsVerticalSense) {
    KeyboardMouse mouse;
    mouse.cursorMotion = {30.0f, -120.0f}; // right and up
    ControlsSettings controls;
    // Default sensitivity 0.1: 30 px right gives look.x 3. The -120 px motion (upward in screen
    // space) gives 12, so the vertical sign is flipped to make up look up.
    FrameInput input = mapInput(mouse, GamepadInput::Pass{}, controls);
    EXPECT_FLOAT_EQ(input.look.x, 3.0f);
    EXPECT_FLOAT_EQ(input.look.y, 12.0f) << "up looks up";
    controls.invertY = true;
    // With invertY the flip is undone: -120 × 0.1 = -12.
    EXPECT_FLOAT_EQ(mapInput(mouse, GamepadInput::Pass{}, controls).look.y, -12.0f);
    controls.invertY = false;
    controls.mouseSensitivity = 0.2f;
    mouse.cursorMotion = {0.0f, 60.0f};
    // 60 px down at sensitivity 0.2 is 12 px of look, negated to -12.
    EXPECT_FLOAT_EQ(mapInput(mouse, GamepadInput::Pass{}, controls).look.y, -12.0f)
        << "60 px down at 0.2 turns as far as 120 px down at 0.1";
}

// A pad's state as GLFW reports it: all released, sticks centred, triggers at rest (-1).
static GLFWgamepadstate restingPad() {
    // Zero-initialised first, so every button reads GLFW_RELEASE (0) before the axes are set.
    GLFWgamepadstate state{};
    for (float& axis : state.axes)
        axis = 0.0f;
    state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
    state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    return state;
}

// The pad walks the player on the real level through the same input the keys take: metres walked
// in half a second from standing, and the view's turn.
TEST(Controls, APadWalksAndTurnsThroughTheSameInputAsTheKeys) {
    // Every case builds a session on this level, so the test stops here if the level is
    // incomplete.
    ASSERT_TRUE(isComplete(realLevel()));
    struct Case {
        const char* what;
        float leftStickY; // GLFW: -1 is pushed fully forward
        float rightStickX;
        float metres;     // walked in 0.5 s
        float yawDegrees; // turned in 0.5 s
    };
    const Case cases[] = {
        {"inside the dead zone", -0.1f, 0.1f, 0.0f, 0.0f},
        {"full forward", -1.0f, 0.0f, 5.0f, 0.0f},
        {"half forward", -0.5f, 0.0f, 2.5f, 0.0f},
        {"full right stick", 0.0f, 1.0f, 0.0f, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream console;
        GameSession session(realLevel(), SessionSetup{}, console);
        // Sixty passes of 1/60 s, one simulated second, so the player stands on the floor before
        // motion is measured.
        for (int i = 0; i < 60; ++i) // settle on the floor
            session.update(FrameInput{}, 1.0f / 60.0f);
        const glm::vec3 start = session.player().getPosition();
        const float yaw = session.camera().getYaw();

        GamepadInput pad;
        GLFWgamepadstate state = restingPad();
        state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = c.leftStickY;
        state.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = c.rightStickX;
        // Thirty passes of 1/60 s make the half second. At look speed 120 a full right stick turns
        // 120 × 0.5 = 60 degrees. Full forward walks 5 m, half forward 2.5 m, and a stick at 0.1
        // moves nothing.
        for (int i = 0; i < 30; ++i) {
            const FrameInput input =
                mapInput(KeyboardMouse{}, pad.read(state, 120.0f, i / 60.0), ControlsSettings{});
            session.update(input, 1.0f / 60.0f);
        }
        const glm::vec3 end = session.player().getPosition();
        // Only x and z are compared, so any vertical movement after settling does not count as
        // walking.
        EXPECT_NEAR(glm::distance(glm::vec2(start.x, start.z), glm::vec2(end.x, end.z)), c.metres, 0.02f);
        EXPECT_NEAR(session.camera().getYaw() - yaw, c.yawDegrees, 1e-3f);
    }
}

TEST(Controls, APadButtonClicksOnceWhenPressedAndStartPressesOnce) {
    struct Step {
        float trigger;
        bool x, a, start;
        int clicks;
        bool jump, started;
    };
    const Step steps[] = {
        {-1.0f, false, false, false, 0, false, false},
        {0.3f, false, false, false, 0, false, false},  // half-way: not yet pressed
        {0.9f, false, false, false, 1, false, false},  // pressed: one click
        {1.0f, false, false, false, 0, false, false},  // held: no more
        {-1.0f, false, false, false, 0, false, false}, // released: none
        {1.0f, true, true, true, 2, true, true},       // trigger and X at once: two
        {1.0f, true, true, true, 0, true, false},      // A is held, Start was pressed once
    };
    // One GamepadInput for all steps, because clicks and Start fire only on the pass where the
    // press begins, which needs the previous state.
    GamepadInput pad;
    int index = 0;
    for (const Step& step : steps) {
        // Index is incremented here, so the time passed to read runs from 1/60 s upward.
        SCOPED_TRACE(testing::Message() << "step " << index++);
        GLFWgamepadstate state = restingPad();
        state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = step.trigger;
        state.buttons[GLFW_GAMEPAD_BUTTON_X] = step.x ? GLFW_PRESS : GLFW_RELEASE;
        state.buttons[GLFW_GAMEPAD_BUTTON_A] = step.a ? GLFW_PRESS : GLFW_RELEASE;
        state.buttons[GLFW_GAMEPAD_BUTTON_START] = step.start ? GLFW_PRESS : GLFW_RELEASE;
        // The trigger counts as pressed somewhere between 0.3 and 0.9. Held A reports jump on
        // every pass, while Start reports only on the pass it goes down.
        const GamepadInput::Pass pass = pad.read(state, 120.0f, index / 60.0);
        EXPECT_EQ(pass.clicks, step.clicks);
        EXPECT_EQ(pass.jump, step.jump);
        EXPECT_EQ(pass.start, step.started);
    }
}

TEST(Controls, KeysAndPadWalkTogetherCappedAtFullSpeed) {
    KeyboardMouse keys;
    keys.held[ControlsSettings::Forward] = true;
    keys.held[ControlsSettings::Left] = true;
    GamepadInput::Pass pad;
    pad.walk = {1.0f, 0.5f};
    pad.jump = true;
    pad.clicks = 1;
    keys.clicks = 2;
    // The walk vector is (sideways, forward). The left key (-1) and the stick's x (+1) cancel to
    // 0, and the forward key 1 plus stick 0.5 makes 1.5, capped to 1. Clicks add up, 2 + 1 = 3.
    const FrameInput input = mapInput(keys, pad, ControlsSettings{});
    EXPECT_EQ(input.walk, glm::vec2(0.0f, 1.0f)) << "left key and right stick cancel; forward capped";
    EXPECT_TRUE(input.jump);
    EXPECT_EQ(input.clicks, 3);
}

TEST(Controls, PauseResumeAndANewGame) {
    using Change = PlayControl::Change;
    struct Step {
        const char* what;
        PlayControl::Requests requests;
        bool gameOver;
        Change change;
        bool paused;
    };
    PlayControl::Requests p;
    p.pauseToggles = 1;
    PlayControl::Requests pp;
    pp.pauseToggles = 2;
    PlayControl::Requests focus;
    focus.focusLost = true;
    PlayControl::Requests focusAndP = focus;
    focusAndP.pauseToggles = 1;
    PlayControl::Requests r;
    r.restart = true;
    PlayControl::Requests start;
    start.padStart = true;
    PlayControl::Requests resume;
    resume.resume = true;
    PlayControl::Requests newGame;
    newGame.newGame = true;
    // All steps share one PlayControl, so their order is part of the test. Two toggles in one pass
    // cancel. A focus loss together with P still ends paused rather than toggling twice. R counts
    // only once the game is over, and Start resumes a pause but starts a new game at the end.
    const Step steps[] = {
        {"a focus lost before the first pass does not count", focus, false, Change::None, false},
        {"nothing", {}, false, Change::None, false},
        {"P pauses", p, false, Change::Paused, true},
        {"P resumes", p, false, Change::Resumed, false},
        {"P twice in one pass", pp, false, Change::None, false},
        {"losing the focus pauses", focus, false, Change::Paused, true},
        {"and it stays paused", focus, false, Change::None, true},
        {"until P", p, false, Change::Resumed, false},
        {"the focus lost with a P still pauses", focusAndP, false, Change::Paused, true},
        {"Start resumes", start, false, Change::Resumed, false},
        {"R while playing does nothing", r, false, Change::None, false},
        {"R once the game is over", r, true, Change::NewGame, false},
        {"paused at the end", p, true, Change::Paused, true},
        {"Start plays again, unpaused", start, true, Change::NewGame, false},
        {"the menu's Resume while playing does nothing", resume, false, Change::None, false},
        {"paused again", p, false, Change::Paused, true},
        {"the menu's Resume", resume, false, Change::Resumed, false},
        {"paused once more", p, false, Change::Paused, true},
        {"the menu's New game before the end, unpaused", newGame, false, Change::NewGame, false},
    };
    // A fresh control, so the first step is its very first pass.
    PlayControl play;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const PlayControl::Decision decision = play.apply(step.requests, step.gameOver);
        EXPECT_EQ(decision.change, step.change);
        EXPECT_EQ(play.isPaused(), step.paused);
        // In every step the cursor capture and the sound follow the paused state exactly.
        EXPECT_EQ(decision.cursorCaptured, !step.paused);
        EXPECT_EQ(decision.soundPaused, step.paused);
        EXPECT_FALSE(decision.quit);
    }
    PlayControl::Requests quit;
    quit.quit = true;
    // Quit is reported in the decision.
    EXPECT_TRUE(play.apply(quit, false).quit) << "the menu's Quit closes the window";
}

// Paused on the end screen (by P or by the focus going), a new game must take the cursor back for mouse
// look and let the sound play: it once began with the cursor left free.
TEST(Controls, ANewGameAfterAPauseOnTheEndScreenCapturesTheCursorAgain) {
    PlayControl::Requests p;
    p.pauseToggles = 1;
    PlayControl::Requests focus;
    focus.focusLost = true;
    PlayControl::Requests r;
    r.restart = true;
    PlayControl::Requests start;
    start.padStart = true;
    const struct {
        const char* what;
        PlayControl::Requests pause;
        PlayControl::Requests again;
    } cases[] = {{"P, then R", p, r},
                 {"focus lost, then R", focus, r},
                 {"P, then Start", p, start},
                 {"focus lost, then Start", focus, start}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh control per case. The empty first pass is needed because a focus loss on the
        // very first pass is ignored.
        PlayControl play;
        play.apply({}, false);
        // Passing gameOver as true puts the pause on the end screen.
        const PlayControl::Decision paused = play.apply(c.pause, true);
        ASSERT_EQ(paused.change, PlayControl::Change::Paused);
        EXPECT_FALSE(paused.cursorCaptured);
        EXPECT_TRUE(paused.soundPaused);
        const PlayControl::Decision again = play.apply(c.again, true);
        EXPECT_EQ(again.change, PlayControl::Change::NewGame);
        EXPECT_TRUE(again.cursorCaptured);
        EXPECT_FALSE(again.soundPaused);
    }
}
