// The overlay artwork as a player sees it: the committed overlay textures drawn by the HUD shader on
// the game's two overlay quads, read back from a window-sized framebuffer (1280 x 768, the game's
// default window).

#include "../support/FileContents.h"
#include "../support/GlTestContext.h"
#include "framework/Texture.h"

#include <string>
#include <vector>

class OverlayArtTest : public GlTest {
  protected:
    static constexpr int width = 1280;
    static constexpr int height = 768;

    void SetUp() override {
        GlTest::SetUp();
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, width, height);

        program = glCreateProgram();
        for (const auto& [stage, file] : {std::pair<GLenum, const char*>{GL_VERTEX_SHADER, "hud.vert"},
                                          std::pair<GLenum, const char*>{GL_FRAGMENT_SHADER, "hud.frag"}}) {
            const std::string source = readTextFile(std::string("../../../assets/shaders/") + file);
            const char* text = source.c_str();
            GLuint shader = glCreateShader(stage);
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        ASSERT_TRUE(linked) << "hud shader does not link";
    }

    void TearDown() override {
        glDeleteProgram(program);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteRenderbuffers(1, &colour);
        glDeleteFramebuffers(1, &framebuffer);
    }

    // Draws `texturePath` on a quad of six (x, y, u, v) vertices over a mid-grey scene, blended as
    // the overlay pass does, and returns the RGBA pixels with the TOP screen row first.
    std::vector<unsigned char> drawOverlay(const char* texturePath, const float (&quad)[24]) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));

        Texture texture(texturePath);
        EXPECT_TRUE(texture.isValid()) << texturePath;
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        texture.bind(0);
        glUniform1i(glGetUniformLocation(program, "texture_diffuse1"), 0);
        glDrawArrays(GL_TRIANGLES, 0, 6);

        std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<unsigned char> topDown(bottomUp.size());
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y) {
            std::copy_n(bottomUp.begin() + (height - 1 - y) * row, row, topDown.begin() + y * row);
        }
        return topDown;
    }

    static const unsigned char* at(const std::vector<unsigned char>& pixels, int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    }

    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
};

// The full-screen quad: v = 0 at the top of the screen.
static const float fullScreen[24] = {-1, 1, 0, 0, -1, -1, 0, 1, 1, -1, 1, 1,
                                     -1, 1, 0, 0, 1,  -1, 1, 1, 1, 1,  1, 0};
// The key-icon quad, x and y from 0.7 to 0.9: v = 1 at the top.
static const float keyIcon[24] = {0.7f, 0.9f, 0, 1, 0.7f, 0.7f, 0, 0, 0.9f, 0.7f, 1, 0,
                                  0.7f, 0.9f, 0, 1, 0.9f, 0.7f, 1, 0, 0.9f, 0.9f, 1, 1};

struct TitleCase {
    const char* texture;
    // Does a pixel belong to the big title's fill?
    bool (*isTitle)(const unsigned char*);
};

TEST_F(OverlayArtTest, EndScreensShowTheTitleAboveItsSubtitleOverADimmedScene) {
    const TitleCase cases[] = {
        {"assets/textures/game_over_transparent.dds",
         [](const unsigned char* p) { return p[0] > 170 && p[1] < 110 && p[2] < 110; }},
        {"assets/textures/you_won_transparent.dds",
         [](const unsigned char* p) { return p[0] > 200 && p[1] > 120 && p[2] < 110; }},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.texture);
        const std::vector<unsigned char> screen = drawOverlay(c.texture, fullScreen);
        double titleRows = 0;
        double subtitleRows = 0;
        long titleCount = 0;
        long subtitleCount = 0;
        int leftmost = width;
        int rightmost = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = at(screen, x, y);
                if (c.isTitle(p)) {
                    titleRows += y;
                    ++titleCount;
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                } else if (p[0] > 215 && p[1] > 215 && p[2] > 200) {
                    subtitleRows += y;
                    ++subtitleCount;
                }
            }
        }
        ASSERT_GT(titleCount, width * height / 100) << "no big title on screen";
        ASSERT_GT(subtitleCount, width * height / 1000) << "no subtitle on screen";
        // Upright: the title reads above its subtitle (row 0 is the top of the screen).
        EXPECT_LT(titleRows / titleCount, subtitleRows / subtitleCount);
        // The title fits on the screen with a margin on both sides.
        EXPECT_GT(leftmost, width / 20);
        EXPECT_LT(rightmost, width - width / 20);
        // The corners dim the scene but still let it show through.
        const unsigned char* corner = at(screen, 2, 2);
        EXPECT_LT(corner[1], 110);
        EXPECT_GT(corner[0] + corner[1] + corner[2], 15);
    }
}

TEST_F(OverlayArtTest, KeyIconSitsUprightInTheTopRightCorner) {
    const std::vector<unsigned char> screen = drawOverlay("assets/textures/key_hud.dds", keyIcon);
    // The icon's square: x from 0.7 to 0.9 in device coordinates, y likewise (top of the screen is +1).
    const int left = static_cast<int>(width * 0.85f);
    const int right = static_cast<int>(width * 0.95f);
    const int top = static_cast<int>(height * 0.05f);
    const int bottom = static_cast<int>(height * 0.15f);
    auto isGold = [](const unsigned char* p) { return p[0] > 170 && p[1] > 100 && p[2] < 110; };
    auto isScene = [](const unsigned char* p) {
        return std::abs(p[0] - 128) < 3 && std::abs(p[2] - 128) < 3;
    };
    auto local = [&](float fx, float fy) {
        return at(screen, left + static_cast<int>(fx * (right - left)),
                  top + static_cast<int>(fy * (bottom - top)));
    };

    // Outside the icon's square nothing is drawn; its corners are see-through.
    EXPECT_TRUE(isScene(at(screen, left - 4, (top + bottom) / 2)));
    EXPECT_TRUE(isScene(at(screen, width / 2, height / 2)));
    EXPECT_TRUE(isScene(local(0.01f, 0.02f)));
    EXPECT_TRUE(isScene(local(0.99f, 0.98f)));
    // The key lies with its bow on the left and its teeth hanging down from the shaft on the right:
    // upside down, the teeth would point up.
    EXPECT_TRUE(isGold(local(0.6f, 0.45f))) << "shaft";
    EXPECT_TRUE(isGold(local(0.8f, 0.68f))) << "tooth below the shaft";
    EXPECT_TRUE(isScene(local(0.8f, 0.22f))) << "nothing above the shaft";
    EXPECT_TRUE(isScene(local(0.26f, 0.45f))) << "hole of the bow";
}
