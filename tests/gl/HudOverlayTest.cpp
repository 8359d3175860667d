// The overlay pass on a real context with the game's HUD program and textures: what it draws for a
// game state, that it leaves the GL state of the rest of the frame as it found it (the renderer
// settings may have the depth test off), and that its quads are deleted once.

#include "scene/HudOverlay.h"
#include "scene/GameTextures.h"

#include "../support/GlTestContext.h"
#include "../support/OffscreenTarget.h"

#include <string>
#include <vector>

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 96;

class HudOverlayTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        testing::internal::CaptureStdout(); // the textures' progress lines
        textures = std::make_unique<GameTextures>(TextureUpload::Compressed);
        testing::internal::GetCapturedStdout();
    }

    const ShaderProgram hud{"../../../assets/shaders/hud.vert", "../../../assets/shaders/hud.frag"};
    std::unique_ptr<GameTextures> textures;
};

// Pixels that differ from the clear colour, counted in the upper-right fifth (the key icon's corner)
// and everywhere else.
struct Covered {
    std::size_t corner = 0;
    std::size_t elsewhere = 0;
};

Covered covered(const std::vector<unsigned char>& pixels) {
    Covered count;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* p = &pixels[static_cast<std::size_t>((y * kWidth + x) * 4)];
            if (p[0] == 0 && p[1] == 0 && p[2] == 255)
                continue;
            // NDC 0.7..0.9 on both axes; rows are bottom first.
            const bool inCorner = x >= kWidth * 85 / 100 && x < kWidth * 95 / 100 &&
                                  y >= kHeight * 85 / 100 && y < kHeight * 95 / 100;
            (inCorner ? count.corner : count.elsewhere) += 1;
        }
    }
    return count;
}

} // namespace

TEST_F(HudOverlayTest, DrawsTheStatesImageAndLeavesDepthTestAndBlendingAsFound) {
    const HudOverlay overlay(hud, *textures);
    OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.isComplete());

    GameState keyHeld;
    keyHeld.keyCollected = true;
    GameState lost;
    lost.gameLost = true;
    struct Case {
        const char* what;
        GameState state;
        bool corner, elsewhere; // whether the image covers these
    };
    const Case cases[] = {
        {"nothing to show", GameState{}, false, false},
        {"the key icon", keyHeld, true, false},
        {"game over", lost, true, true},
    };
    for (const Case& c : cases) {
        for (const bool depthTest : {false, true}) {
            for (const bool blend : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.what << ", depth test " << depthTest << ", blending "
                                                << blend << " before");
                target.clear(0, 0, 1, 1);
                depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
                blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ZERO);
                overlay.draw(c.state, false);

                const Covered seen = covered(target.readPixels());
                EXPECT_EQ(seen.corner > 0, c.corner);
                EXPECT_EQ(seen.elsewhere > 0, c.elsewhere);
                EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), depthTest ? GL_TRUE : GL_FALSE);
                EXPECT_EQ(glIsEnabled(GL_BLEND), blend ? GL_TRUE : GL_FALSE);
                GLint source = 0;
                glGetIntegerv(GL_BLEND_SRC_RGB, &source);
                EXPECT_EQ(source, GL_ONE);
                GLint vertexArray = -1;
                glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
                EXPECT_EQ(vertexArray, 0);
            }
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(HudOverlayTest, DeletesBothQuadsOnce) {
    GLuint quads[2] = {};
    GLuint buffers[2] = {};
    {
        const HudOverlay overlay(hud, *textures);
        quads[0] = overlay.getScreenQuad().vertexArray.get();
        quads[1] = overlay.getKeyIconQuad().vertexArray.get();
        buffers[0] = overlay.getScreenQuad().buffer.get();
        buffers[1] = overlay.getKeyIconQuad().buffer.get();
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(glIsVertexArray(quads[i]));
            EXPECT_TRUE(glIsBuffer(buffers[i]));
        }
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(glIsVertexArray(quads[i]));
        EXPECT_FALSE(glIsBuffer(buffers[i]));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
