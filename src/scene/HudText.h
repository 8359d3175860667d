#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct ImFont;
struct ImGuiContext;

// One line of text over the game, as bright as `alpha` (0 to 1: it fades out with it).
struct HudLine {
    std::string text;
    float alpha = 1.0f;
};

// A rectangle in window pixels, y downwards.
struct HudRect {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

// One row of a menu: its label on the left, its value on the right, a slider's bar between them.
struct HudMenuRow {
    HudRect area;
    std::string label;
    std::string value;
    float slider = -1.0f; // how full the bar is, 0 to 1; < 0: no bar
    HudRect bar;
    bool selected = false;
};

// A menu over the game, laid out by the frame loop: drawn last, over everything else of the frame (the
// dimming under all the text).
struct HudMenu {
    bool dim = false; // the view behind is darkened (the pause menu and the options screen)
    HudRect panel;    // the menu's backing; empty for buttons alone
    float textSize = 0.0f;
    std::string title; // centred in `titleArea`
    HudRect titleArea;
    std::vector<HudMenuRow> rows;
    std::string notice; // a prompt or a refusal, centred in `noticeArea`
    HudRect noticeArea;
};

// The text a frame shows over the game; every part may be empty. Plain data, filled by the frame
// loop from the session and the player's settings, drawn by HudText.
struct HudFrame {
    std::string clock;                 // "M:SS", top centre
    bool clockUrgent = false;          // the last seconds: red, pulsing with `clockPulse`
    float clockPulse = 0.0f;           // 1 at a tick of the clock, falling to 0 before the next
    std::string fps;                   // top left corner
    std::string banner;                // top left, below the frame rate: what the window plays ("REPLAY")
    std::vector<std::string> endLines; // over the end picture: times and how to go on
    std::string hint;                  // what to do, with the player's keys
    std::vector<HudLine> messages;     // the game's messages, oldest first (lower third)
    std::vector<HudLine> captions;     // the sounds' captions, oldest first (bottom)
    std::optional<HudMenu> menu;       // a menu open over the game
};

// Sizes of the text in pixels for a window `height` pixels high: the body text is 30 px at 1080
// rows (no less than 26 px there for any scale from 1), scaled with the height and `textScale`, but
// never below 16 px, so that small windows stay legible; the clock is half as large again.
struct HudTextSizes {
    float body;
    float clock;
};
HudTextSizes hudTextSizes(int height, float textScale);

// `text` broken into lines of at most `width` pixels in `font` drawn `size` pixels high: at spaces
// where it can (they are dropped at a break), inside a word only when the word alone is wider. No
// lines for no text. Used for the menu's notice and the messages in the lower third, both centred
// line by line. Needs the font's atlas built, not a GL context.
std::vector<std::string> wrapHudText(const ImFont& font, float size, const std::string& text, float width);

// The font the text is drawn in: the first of the system's DejaVu Sans faces (bold first) under
// /usr/share/fonts/truetype/dejavu/ that is a regular file of a sane size starting like a TrueType
// font; "" when there is none. Fixed paths only: nothing from outside steers the lookup.
std::string findHudFont();

// Draws a HudFrame's text over the finished scene with Dear ImGui's OpenGL 3 renderer: white text on
// dark backings (red for the last seconds of the clock), crisp at every window size because
// the font is rasterised for the height in use (again when the height or the scale changes, e.g. on
// F11). ImGui gets no window and no input: only the display size and the frame's time, so the
// game's own window callbacks stay as they are. Every GL state the drawing changes is restored.
//
// A font that cannot be read or rasterised is reported on one line, and the object draws nothing:
// the game plays on with its pictures.
//
// Ownership: owns its ImGui context, the renderer's program, buffers and the font's texture, created
// in the constructor (the font at the first draw) and deleted in the destructor. One HudText at a
// time (ImGui's renderer keeps one set of objects). Needs a current OpenGL 3.3+ context from
// construction to destruction. Neither copyable nor movable.
class HudText {
  public:
    HudText(const std::string& fontPath, float textScale, std::ostream& log);
    ~HudText();
    HudText(const HudText&) = delete;
    HudText& operator=(const HudText&) = delete;

    // False when there is no font: draw() does nothing.
    bool ready() const { return !fontData.empty(); }

    // Draws `frame` over a framebuffer of `width` x `height` pixels.
    void draw(const HudFrame& frame, int width, int height);

    // Every text's size from the next frame on (HudSettings::textScale); the font is rasterised again.
    void setTextScale(float scale);

  private:
    bool buildFonts(int height);
    void drawMenu(const HudMenu& menu);

    std::string fontPath;
    float textScale;
    std::ostream& log;
    std::string fontData; // the TrueType file; the atlas reads from it but does not own it
    ImGuiContext* context = nullptr;
    int fontHeight = 0; // the window height the atlas was rasterised for; 0: none yet
    HudTextSizes sizes{0.0f, 0.0f};
};
