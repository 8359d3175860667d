// The text over the game on a real context: it draws where the frame asks, rasterises the font again
// when the height changes, leaves every piece of GL state the rest of the frame relies on as it found
// it, and without a usable font says so once and draws nothing.

#include "scene/HudText.h"

#include "../support/GlTestContext.h"
#include "../support/OffscreenTarget.h"
#include "../support/TempDir.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using HudTextTest = GlTest;

// Rows (counted from the top) holding white text pixels in columns [x0, x1) of a `width` x `height`
// frame read bottom row first.
std::vector<int> whiteRows(const std::vector<unsigned char>& pixels, int width, int height, int x0, int x1) {
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = &pixels[static_cast<std::size_t>(((height - 1 - y) * width + x) * 4)];
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

HudFrame clockAndMessage() {
    HudFrame frame;
    frame.clock = "4:58";
    frame.messages = {{"You need the KEY to open the door!", 1.0f}};
    return frame;
}

} // namespace

TEST_F(HudTextTest, DrawsTheClockAtTheTopAndMessagesInTheLowerThird) {
    const std::string font = findHudFont();
    ASSERT_FALSE(font.empty()) << "no DejaVu Sans (fonts-dejavu-core is part of the set-up)";
    std::ostringstream log;
    HudText text(font, 1.0f, log);
    ASSERT_TRUE(text.ready());
    EXPECT_EQ(log.str(), "");

    int previousClockRows = 0;
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{320, 240}, {640, 600}, {1280, 1080}}) {
        OffscreenTarget target(width, height);
        target.clear(0.0f, 0.0f, 1.0f, 1.0f);
        text.draw(clockAndMessage(), width, height);
        const std::vector<int> rows = whiteRows(target.readPixels(), width, height, 0, width);
        ASSERT_FALSE(rows.empty()) << width << "x" << height;
        // The clock's rows at the top, the message's in the lower third, nothing in between.
        int clockRows = 0, messageRows = 0, between = 0;
        for (const int y : rows)
            (y < height / 6 ? clockRows : y > height * 2 / 3 ? messageRows : between) += 1;
        EXPECT_GT(clockRows, 0) << height;
        EXPECT_GT(messageRows, 0) << height;
        EXPECT_EQ(between, 0) << height;
        // Rasterised for the height: the digits stand about two thirds of the clock's size, which
        // grows with the window.
        EXPECT_GE(clockRows, 0.55f * hudTextSizes(height, 1.0f).clock) << height;
        EXPECT_GT(clockRows, previousClockRows) << height;
        previousClockRows = clockRows;
    }
}

TEST_F(HudTextTest, LeavesTheGlStateAsItFoundIt) {
    std::ostringstream log;
    HudText text(findHudFont(), 1.0f, log);
    ASSERT_TRUE(text.ready());
    OffscreenTarget target(320, 240);
    target.clear(0.0f, 0.0f, 0.0f, 1.0f);

    GLuint vertexArray = 0, buffer = 0, texture = 0;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glGenTextures(1, &texture);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); // wireframe (F1)
    glViewport(1, 2, 300, 200);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);

    const auto snapshot = [] {
        std::array<GLint, 14> s{};
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &s[0]);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &s[1]);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &s[2]);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s[3]);
        glGetIntegerv(GL_CURRENT_PROGRAM, &s[4]);
        s[5] = glIsEnabled(GL_DEPTH_TEST);
        s[6] = glIsEnabled(GL_CULL_FACE);
        s[7] = glIsEnabled(GL_BLEND);
        s[8] = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_BLEND_SRC_RGB, &s[9]);
        glGetIntegerv(GL_POLYGON_MODE, &s[10]);
        glGetIntegerv(GL_VIEWPORT, &s[11]); // x, y, width: enough to see a change
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &s[13]);
        return s;
    };
    const auto before = snapshot();
    text.draw(clockAndMessage(), 320, 240); // the first draw also builds the font's texture
    EXPECT_EQ(snapshot(), before);
    text.draw(clockAndMessage(), 320, 480); // and a new height rebuilds it
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glActiveTexture(GL_TEXTURE0);
    glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
}

TEST_F(HudTextTest, WithoutAUsableFontItSaysSoOnceAndDrawsNothing) {
    TempDir dir;
    const auto notAFont = dir.path() / "font.ttf";
    std::ofstream(notAFont) << std::string(4096, 'x');
    struct Case {
        std::string path;
        std::string line;
    };
    for (const Case& c : std::vector<Case>{
             {"",
              "No font for the text over the game (fonts-dejavu-core): the game shows its pictures only.\n"},
             {(dir.path() / "missing.ttf").string(), "ERROR: Failed to load the font '" +
                                                         (dir.path() / "missing.ttf").string() +
                                                         "': the game shows its pictures only.\n"},
             {notAFont.string(), "ERROR: Failed to load the font '" + notAFont.string() +
                                     "': the game shows its pictures only.\n"},
         }) {
        std::ostringstream log;
        HudText text(c.path, 1.0f, log);
        EXPECT_FALSE(text.ready());
        OffscreenTarget target(64, 48);
        target.clear(0.0f, 0.0f, 1.0f, 1.0f);
        text.draw(clockAndMessage(), 64, 48);
        EXPECT_TRUE(whiteRows(target.readPixels(), 64, 48, 0, 64).empty());
        EXPECT_EQ(log.str(), c.line);
    }
}

// A menu over a bright scene: the view is dimmed, the selected row is lit, a slider's bar is filled as
// far as its value, and a new text scale draws the text larger.
TEST_F(HudTextTest, DrawsAMenuOverTheDimmedViewWithTheSelectedRowLitAndASliderFilledToItsValue) {
    std::ostringstream log;
    HudText text(findHudFont(), 1.0f, log);
    ASSERT_TRUE(text.ready());
    constexpr int kWidth = 640, kHeight = 480;
    HudFrame frame;
    HudMenu menu;
    menu.dim = true;
    menu.textSize = 20.0f;
    menu.panel = HudRect{100.0f, 100.0f, 540.0f, 300.0f};
    HudMenuRow volume;
    volume.area = HudRect{110.0f, 120.0f, 530.0f, 150.0f};
    volume.label = "Volume";
    volume.value = "30 %";
    volume.slider = 0.3f;
    volume.bar = HudRect{320.0f, 130.0f, 420.0f, 140.0f};
    HudMenuRow back;
    back.area = HudRect{110.0f, 160.0f, 530.0f, 190.0f};
    back.label = "Back";
    back.selected = true;
    menu.rows = {volume, back};
    frame.menu = menu;

    OffscreenTarget target(kWidth, kHeight);
    target.clear(1.0f, 1.0f, 0.0f, 1.0f);
    text.draw(frame, kWidth, kHeight);
    const std::vector<unsigned char> pixels = target.readPixels();
    const auto at = [&pixels](int x, int y) {
        return &pixels[static_cast<std::size_t>(((kHeight - 1 - y) * kWidth + x) * 4)];
    };
    EXPECT_LT(at(20, 20)[0], 140) << "the view is dimmed";
    EXPECT_GT(at(20, 20)[0], 60) << "...not blacked out";
    const unsigned char* unlit = at(115, 123);
    const unsigned char* lit = at(115, 163);
    EXPECT_GT(lit[2], unlit[2] + 60) << "the selected row is lit";
    // The bar's filled part reaches 30 % of its width: blue up to x = 350, the empty grey after it.
    EXPECT_GT(at(340, 135)[2], at(360, 135)[2] + 60);
    EXPECT_GT(at(322, 135)[2], 180);
    EXPECT_LT(at(418, 135)[2], 120);
    const std::vector<int> labelRows = whiteRows(pixels, kWidth, kHeight, 110, 200);
    EXPECT_FALSE(labelRows.empty()) << "the labels are drawn";

    // The options screen's text size: the clock's digits stand taller at twice the scale.
    const auto clockRows = [&]() {
        OffscreenTarget clear(kWidth, kHeight);
        clear.clear(0.0f, 0.0f, 1.0f, 1.0f);
        text.draw(clockAndMessage(), kWidth, kHeight);
        int rows = 0;
        for (const int y : whiteRows(clear.readPixels(), kWidth, kHeight, 0, kWidth))
            rows += y < kHeight / 4 ? 1 : 0;
        return rows;
    };
    const int normal = clockRows();
    text.setTextScale(2.0f);
    EXPECT_GT(clockRows(), normal * 3 / 2) << "rasterised again at the new scale";
}
