// The text over the game without a window: the message queue's timing, fading, refreshing and limit;
// the captions' directions from the listener; the head-up display's settings; and what each pass of a
// game puts on screen (clock, hint, messages, end screen).

#include "app/HudModel.h"
#include "app/HudSettings.h"
#include "framework/Settings.h"
#include "game/GameRules.h"
#include "game/LevelLayout.h"
#include "game/MessageQueue.h"
#include "game/SoundCaptions.h"
#include "scene/HudText.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <sstream>

namespace {

// Reduces a list to its texts, so a whole visible list compares in one EXPECT_EQ regardless of
// alpha.
std::vector<std::string> texts(const std::vector<MessageQueue::Line>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(line.text);
    return out;
}

// The same reduction for HudLine lists taken from a HudFrame.
std::vector<std::string> texts(const std::vector<HudLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(line.text);
    return out;
}

} // namespace

TEST(MessageQueue, LinesShowThenFadeAndGo) {
    // The timings below show the rules: a line lives 3 s in all and fades linearly over its last
    // 0.5 s, with at most 3 lines at once. Posted at 10, it starts fading at 13.0 and is halfway
    // faded at 13.25.
    MessageQueue queue(3.0f, 0.5f, 3);
    queue.post("KEY COLLECTED!", 10.0);
    ASSERT_EQ(queue.visible(10.0).size(), 1u);
    EXPECT_FLOAT_EQ(queue.visible(12.9).at(0).alpha, 1.0f);
    EXPECT_NEAR(queue.visible(13.25).at(0).alpha, 0.5f, 1e-4);
    EXPECT_TRUE(queue.visible(13.5).empty());
    // Gone is gone: an earlier time does not bring it back.
    EXPECT_TRUE(queue.visible(11.0).empty());
}

TEST(MessageQueue, TheSameLineRefreshesInPlaceAndAFourthPushesOutTheOldest) {
    MessageQueue queue(3.0f, 0.5f, 3);
    queue.post("a", 0.0);
    queue.post("b", 1.0);
    queue.post("a", 3.2); // fading at 3.2: refreshed, keeps its place before b
    EXPECT_EQ(texts(queue.visible(3.2)), (std::vector<std::string>{"a", "b"}));
    // Refreshed at 3.2, a lives until 6.2 and starts fading only at 5.7, so it is still fully
    // opaque at 6.0.
    EXPECT_FLOAT_EQ(queue.visible(6.0).at(0).alpha, 1.0f);
    EXPECT_EQ(texts(queue.visible(4.6)), (std::vector<std::string>{"a"})) << "b went at 4.5";

    queue.post("c", 5.0);
    queue.post("d", 5.0);
    queue.post("e", 5.0);
    // a still had life left at 5.0 (until 6.2), so it leaves only because c, d and e fill the
    // limit of 3 and a is the oldest.
    EXPECT_EQ(texts(queue.visible(5.0)), (std::vector<std::string>{"c", "d", "e"}));

    // A keyed line changes its text when refreshed: one caption per sound, its side following.
    MessageQueue captions(1.5f, 0.5f, 3);
    // A post with a key replaces the line holding that key, so the second post leaves one line
    // showing the new side.
    captions.post("lava", "[lava bubbling, left]", 0.0);
    captions.post("lava", "[lava bubbling, right]", 0.1);
    EXPECT_EQ(texts(captions.visible(0.1)), (std::vector<std::string>{"[lava bubbling, right]"}));
}

TEST(SoundCaptions, DirectionsFollowTheListenersYaw) {
    const glm::vec3 eye(0.0f, 1.75f, 0.0f);
    struct Case {
        float yaw;
        glm::vec3 source;
        const char* expected;
    };
    // Yaw 0 looks along +X, 90 along +Z; the right ear is (-sin yaw, 0, cos yaw).
    const std::vector<Case> cases = {
        {0.0f, {5, 0, 0}, "ahead"},   {0.0f, {-5, 0, 0}, "behind"},  {0.0f, {0, 0, 5}, "right"},
        {0.0f, {0, 0, -5}, "left"},   {90.0f, {5, 0, 0}, "left"},    {270.0f, {5, 0, 0}, "right"},
        {90.0f, {0, 0, 5}, "ahead"},  {180.0f, {0, 0, 5}, "left"},   {0.0f, {4, 0, 3}, "ahead"},
        {0.0f, {3, 0, 4}, "right"},   {-90.0f, {0, 0, 5}, "behind"}, {450.0f, {0, 0, 5}, "ahead"},
        {0.0f, {0.2f, -3, 0.2f}, ""}, // straight below: no side
    };
    // The cases show the larger component winning: at yaw 0, (4, 0, 3) is ahead rather than right
    // and (3, 0, 4) is right rather than ahead. Yaw wraps, so -90 and 450 act as 270 and 90, and a
    // source almost straight below gives an empty side.
    for (const Case& c : cases)
        EXPECT_EQ(directionOf(eye, c.yaw, eye + c.source), c.expected) << c.yaw;
}

TEST(SoundCaptions, OneShotsAndNearbyLoopsAreCaptionedWithTheirSide) {
    SoundCaptions captions;
    GameState state;
    // Beside the pit at (-6.9, 6): 2.6 m west of it, looking north (+Z): the pit is on the left.
    const glm::vec3 eye(-9.5f, 1.75f, 6.0f);
    GameEvents events = {{GameEventType::DoorRefused, doorPosition}};
    std::vector<std::string> shown;
    // pass takes the events, the state, the time left in seconds (the tick at 9.9 below shows
    // this), the listener's eye and the yaw; the door's one-shot comes first, then the loop of the
    // pit the listener stands near.
    for (const Caption& c : captions.pass(events, state, 200.0f, eye, 90.0f))
        shown.push_back(c.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"[door locked, ahead]", "[lava bubbling, left]"}));

    // Turned round to yaw 270 with the pit unmoved, the loop's caption flips to right, and the
    // door refusal, a one-shot, is not repeated.
    const std::vector<Caption>& turned = captions.pass({}, state, 199.0f, eye, 270.0f);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].text, "[lava bubbling, right]");
    // The key is the caption without its side, so it stays the same when the side changes.
    EXPECT_EQ(turned[0].key, "lava bubbling");

    // At the start, far from every pool, the TV and the fountain: the key's chime, nothing placed.
    const glm::vec3 start = runStartPosition + glm::vec3(0, 1, 0);
    const std::vector<Caption>& chime =
        captions.pass({{GameEventType::KeyCollected, start}}, state, 190.0f, start, 0.0f);
    ASSERT_EQ(chime.size(), 1u);
    EXPECT_EQ(chime[0].text, "[key chime]");
    // The last ten seconds tick.
    captions.pass({}, state, 10.2f, start, 0.0f);
    const std::vector<Caption>& tick = captions.pass({}, state, 9.9f, start, 0.0f);
    ASSERT_EQ(tick.size(), 1u);
    EXPECT_EQ(tick[0].text, "[clock ticking]");
}

TEST(HudSettings, ValuesAreReadAndBadOnesFallBackWithOneLine) {
    const std::string file = "assets/settings/hud.ini";
    // Builds the exact single line the reader prints for a rejected entry, quoting the entry as
    // written and naming the default put in its place.
    const auto unusable = [&](const std::string& entry, const std::string& defaultText) {
        return "ERROR: Unusable value in '" + file + "': " + entry + ". Using the default " + defaultText +
               " instead.\n";
    };
    struct Case {
        std::string text;
        float scale;
        bool clock, hints, captions, fps;
        std::string console;
    };
    // Defaults: scale 1, clock and hints on, captions and fps off. text_scale accepts 0.5 to 3
    // inclusive, while 0.4, 3.01, a word and nan each fall back to 1 with one line. Booleans take
    // off, no, yes and 1 but reject sometimes and 2. A key given twice keeps its first value and
    // prints nothing.
    const std::vector<Case> cases = {
        {"", 1.0f, true, true, false, false, ""},
        {"[hud]\ntext_scale = 2.5\nclock = off\nhints = no\ncaptions = yes\nshow_fps = 1\n", 2.5f, false,
         false, true, true, ""},
        {"[hud]\ntext_scale = 0.5\n", 0.5f, true, true, false, false, ""},
        {"[hud]\ntext_scale = 3\n", 3.0f, true, true, false, false, ""},
        {"[hud]\ntext_scale = 0.4\n", 1.0f, true, true, false, false, unusable("text_scale = 0.4", "1")},
        {"[hud]\ntext_scale = 3.01\n", 1.0f, true, true, false, false, unusable("text_scale = 3.01", "1")},
        {"[hud]\ntext_scale = big\n", 1.0f, true, true, false, false, unusable("text_scale = big", "1")},
        {"[hud]\ntext_scale = nan\n", 1.0f, true, true, false, false, unusable("text_scale = nan", "1")},
        {"[hud]\ncaptions = sometimes\n", 1.0f, true, true, false, false,
         unusable("captions = sometimes", "false")},
        {"[hud]\nclock = 2\n", 1.0f, true, true, false, false, unusable("clock = 2", "true")},
        {"[hud]\ntext_scale = 2\ntext_scale = 9\n", 2.0f, true, true, false, false, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream console;
        const HudSettings s = HudSettings::read(parseSettingsText(c.text), file, console);
        EXPECT_FLOAT_EQ(s.textScale, c.scale) << c.text;
        EXPECT_EQ(s.clock, c.clock) << c.text;
        EXPECT_EQ(s.hints, c.hints) << c.text;
        EXPECT_EQ(s.captions, c.captions) << c.text;
        EXPECT_EQ(s.showFps, c.fps) << c.text;
        EXPECT_EQ(console.str(), c.console) << c.text;
    }
    // The ghost is on unless switched off.
    std::ostringstream console;
    EXPECT_TRUE(HudSettings::read(parseSettingsText(""), file, console).ghost);
    EXPECT_FALSE(HudSettings::read(parseSettingsText("[hud]\nghost = off\n"), file, console).ghost);
    EXPECT_TRUE(HudSettings::read(parseSettingsText("[hud]\nghost = maybe\n"), file, console).ghost);
    // One stream gathers all three reads, so this also shows that the first two printed nothing.
    EXPECT_EQ(console.str(), unusable("ghost = maybe", "true"));
}

TEST(HudText, SizesFollowTheWindowHeightAndStayLegible) {
    // At 1080 rows the body is at least 26, the clock is larger than the body, a taller window
    // gives larger text, the scale multiplies exactly, and even 480 rows at half scale keeps the
    // body at 16 or more.
    EXPECT_GE(hudTextSizes(1080, 1.0f).body, 26.0f);
    EXPECT_GT(hudTextSizes(1080, 1.0f).clock, hudTextSizes(1080, 1.0f).body);
    EXPECT_GT(hudTextSizes(2160, 1.0f).body, hudTextSizes(1080, 1.0f).body);
    EXPECT_FLOAT_EQ(hudTextSizes(1080, 2.0f).body, 2.0f * hudTextSizes(1080, 1.0f).body);
    EXPECT_GE(hudTextSizes(480, 0.5f).body, 16.0f);
}

// The wrapping the lower third's messages and the menu's notice share, in the game's font as a
// 640 x 480 window rasterises it (on the CPU: no window). Every line fits, and nothing but the
// spaces at the breaks is lost.
TEST(HudText, LongTextWrapsIntoLinesThatEachFitTheWidth) {
    // An empty path means no font was found; the test is skipped rather than failed.
    const std::string fontPath = findHudFont();
    if (fontPath.empty())
        GTEST_SKIP() << "no DejaVu font";
    // ImGui has one global current context, so the previous one is saved here and put back at the
    // end.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    const float size = hudTextSizes(480, 1.0f).body;
    ImFont* font = ImGui::GetIO().Fonts->AddFontFromFileTTF(fontPath.c_str(), size);
    ASSERT_NE(font, nullptr);
    // Building the atlas loads the glyphs that wrapHudText and CalcTextSizeA measure.
    ASSERT_TRUE(ImGui::GetIO().Fonts->Build());

    const std::string path = "/home/player/.config/vexa/a-folder-that-has-a-rather-long-name/settings.ini";
    const std::string saveError = "ERROR: Cannot save the settings in '" + path +
                                  "': Permission denied. They hold until the game ends.";
    // One font size of margin on each side of a 640-wide window.
    const float width = 640.0f - 2.0f * size;
    struct Case {
        const char* what;
        std::string text;
        std::size_t fewestLines;
    };
    // fewestLines is a floor, not an exact count, because the breaks depend on the font's glyph
    // widths; the 80-letter word must be split mid-word to fit, and empty text gives no lines.
    const Case cases[] = {
        {"short: as it is", "KEY COLLECTED!", 1},
        {"the save error", saveError, 3},
        {"a word wider than the width", std::string(80, 'W'), 2},
        {"nothing", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = wrapHudText(*font, size, c.text, width);
        EXPECT_GE(lines.size(), c.fewestLines);
        // Comparing without spaces lets the breaks drop the spaces they fall on, while any other
        // character lost or added still fails.
        const auto withoutSpaces = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
            return text;
        };
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.c_str()).x, width) << line;
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line.front(), ' ');
            EXPECT_NE(line.back(), ' ');
            joined += line;
        }
        EXPECT_EQ(withoutSpaces(joined), withoutSpaces(c.text));
    }
    // A text that fits comes back as exactly one unchanged line.
    EXPECT_EQ(wrapHudText(*font, size, "KEY COLLECTED!", width), std::vector<std::string>{"KEY COLLECTED!"});

    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
}

TEST(HudModel, TheClockCountsDownAndTurnsRedForTheLastTenSeconds) {
    HudModel hud(HudSettings{}, ControlsSettings{});
    GameState state;
    struct Case {
        float played;
        const char* clock;
        bool urgent;
    };
    // The clock shows whole seconds left of 300, rounded down: 0.5 played leaves 299.5, shown as
    // 4:59; 289.9 leaves 10.1, still 0:10 and not urgent; 290.5 leaves 9.5, shown as 0:09 and
    // urgent.
    for (const Case& c : std::vector<Case>{{0.0f, "5:00", false},
                                           {0.5f, "4:59", false},
                                           {61.0f, "3:59", false},
                                           {289.9f, "0:10", false},
                                           {290.5f, "0:09", true},
                                           {299.99f, "0:00", true}}) {
        // frame takes the state, the seconds played, the time the messages run on and a
        // frames-per-second count, -1 here.
        const HudFrame frame = hud.frame(state, c.played, 0.0, -1);
        EXPECT_EQ(frame.clock, c.clock) << c.played;
        EXPECT_EQ(frame.clockUrgent, c.urgent) << c.played;
    }
    // The pulse is strongest right after a tick and fades before the next.
    EXPECT_GT(hud.frame(state, 290.05f, 0.0, -1).clockPulse, 0.9f);
    EXPECT_LT(hud.frame(state, 290.95f, 0.0, -1).clockPulse, 0.1f);

    HudSettings off;
    off.clock = false;
    EXPECT_EQ(HudModel(off, ControlsSettings{}).frame(state, 10.0f, 0.0, -1).clock, "");
}

TEST(HudModel, TheFirstHintNamesTheBoundKeysUntilThePlayerMoves) {
    ControlsSettings controls;
    EXPECT_EQ(HudModel::hintText(controls),
              "Find the key \u00b7 W A S D walk \u00b7 Space jump \u00b7 click to take \u00b7 P pause");
    // The hint names keys[0], keys[2], keys[1] and keys[3] in that order, then keys[4] for jump,
    // so this list reads Up Left Down Right and Left shift.
    controls.keys = {GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_LEFT_SHIFT};
    EXPECT_EQ(HudModel::hintText(controls), "Find the key \u00b7 Up Left Down Right walk \u00b7 Left shift "
                                            "jump \u00b7 click to take \u00b7 P pause");

    HudModel hud(HudSettings{}, ControlsSettings{});
    GameState state;
    const glm::vec3 eye = runStartPosition;
    hud.newGame(state);
    EXPECT_NE(hud.frame(state, 1.0f, 0.0, -1).hint, "");
    // One Walked event of 0.3 leaves the hint in place; a second one clears it.
    hud.pass({{GameEventType::Walked, eye, 0.3f}}, state, 1.1f, eye, 0.0f, 1.1);
    EXPECT_NE(hud.frame(state, 1.1f, 1.1, -1).hint, "") << "a nudge is no walk yet";
    hud.pass({{GameEventType::Walked, eye, 0.3f}}, state, 1.2f, eye, 0.0f, 1.2);
    EXPECT_EQ(hud.frame(state, 1.2f, 1.2, -1).hint, "");
    // A new game shows it again, for a while at most.
    hud.newGame(state);
    EXPECT_NE(hud.frame(state, 0.0f, 2.0, -1).hint, "");
    // kHintSeconds into a new game the hint is gone even though the player never walked.
    EXPECT_EQ(hud.frame(state, HudModel::kHintSeconds, 12.0, -1).hint, "");
}

TEST(HudModel, TheGamesMessagesShowAsTheConsolePrintsThem) {
    HudModel hud(HudSettings{}, ControlsSettings{});
    GameState state;
    const glm::vec3 eye = runStartPosition;
    hud.newGame(state);
    hud.pass({{GameEventType::DoorRefused, doorPosition}}, state, 1.0f, eye, 0.0f, 1.0);
    // The same refusal twice gives one line, not two.
    hud.pass({{GameEventType::DoorRefused, doorPosition}}, state, 2.0f, eye, 0.0f, 2.0);
    EXPECT_EQ(texts(hud.frame(state, 2.0f, 2.0, -1).messages),
              (std::vector<std::string>{"You need the KEY to open the door!"}));
    EXPECT_EQ(texts(hud.frame(state, 2.0f, 4.9, -1).messages).size(), 1u) << "refreshed at 2.0";

    // The crate's hint shows once, when the rules print it.
    state.crateHintShown = true;
    hud.pass({{GameEventType::CratePushed, crateStart, 1.0f}}, state, 3.0f, eye, 0.0f, 10.0);
    hud.pass({{GameEventType::CratePushed, crateStart, 1.0f}}, state, 4.0f, eye, 0.0f, 14.0);
    EXPECT_TRUE(hud.frame(state, 4.0f, 14.0, -1).messages.empty());

    hud.pass({{GameEventType::TrapReset, eye}, {GameEventType::KeyLost, eye}}, state, 5.0f, eye, 0.0f, 20.0);
    hud.post("Gamepad connected: Pad\n", 20.0);
    hud.post("Paused", 20.0);
    // The two events give one line, Key lost!, and posted text loses its trailing newline; lines
    // keep the order they were posted in.
    EXPECT_EQ(texts(hud.frame(state, 5.0f, 20.0, -1).messages),
              (std::vector<std::string>{"Key lost!", "Gamepad connected: Pad", "Paused"}));
}

TEST(HudModel, TheEndScreenShowsTheTimesAndHowToGoOn) {
    HudModel hud(HudSettings{}, ControlsSettings{});
    GameState state;
    state.gameWon = true;
    // setEndLines supplies the end screen's first lines, and frame appends kGoOn after them.
    hud.setEndLines({"Time: 01:23", "NEW BEST TIME!", "Best time: 01:23"});
    HudFrame frame = hud.frame(state, 83.4f, 0.0, -1);
    EXPECT_EQ(frame.clock, "") << "the end screen shows the times instead";
    EXPECT_EQ(frame.hint, "");
    EXPECT_EQ(frame.endLines, (std::vector<std::string>{"Time: 01:23", "NEW BEST TIME!", "Best time: 01:23",
                                                        HudModel::kGoOn}));
    // Without a record (a game that started won), the time played.
    hud.newGame(GameState{});
    EXPECT_EQ(hud.frame(state, 83.4f, 0.0, -1).endLines.front(), "Time: 01:23");
    state.gameWon = false;
    state.gameLost = true;
    // A lost game shows the full time played, 05:00 at gameDuration, with no record lines.
    EXPECT_EQ(hud.frame(state, gameDuration, 0.0, -1).endLines,
              (std::vector<std::string>{"Time: 05:00", HudModel::kGoOn}));
}

TEST(HudModel, CaptionsAreOffUnlessTheSettingsSwitchThemOn) {
    const glm::vec3 besidePit(-9.5f, 1.75f, 6.0f);
    GameState state;
    HudModel quiet(HudSettings{}, ControlsSettings{});
    quiet.pass({}, state, 1.0f, besidePit, 90.0f, 1.0);
    EXPECT_TRUE(quiet.frame(state, 1.0f, 1.0, -1).captions.empty());

    HudSettings on;
    on.captions = true;
    on.showFps = true;
    HudModel hud(on, ControlsSettings{});
    hud.pass({}, state, 1.0f, besidePit, 90.0f, 1.0);
    // The second pass at yaw 270 flips the lava caption's side and leaves a single caption.
    hud.pass({}, state, 1.1f, besidePit, 270.0f, 1.1);
    const HudFrame frame = hud.frame(state, 1.1f, 1.1, 58);
    EXPECT_EQ(texts(frame.captions), (std::vector<std::string>{"[lava bubbling, right]"}));
    // The count 58 becomes 58 FPS here because showFps is on in these settings.
    EXPECT_EQ(frame.fps, "58 FPS");
}
