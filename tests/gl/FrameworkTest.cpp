/*
 * Checks the framework's start-up against a live GL context. With no program current, start-up
 * makes its built-in shader current, uploads a teapot of 1728 indices and draws it red. With a
 * caller's program already current, it makes no shader and leaves that program in place. Without
 * GLEW's 3.0 flag, or without a context, it returns null and prints one line. Destroying the
 * framework leaves no program current in the first case and the caller's program current in the
 * second.
 */
#include "framework/Framework.h"
#include "framework/Shader.h"

#include "../support/GlTestContext.h"

#include <memory>
#include <vector>

using FrameworkTest = GlTest;

TEST_F(FrameworkTest, StartUpMakesTheBuiltInShaderCurrentAndUploadsTheTeapot) {
    testing::internal::CaptureStdout();
    // Only start-up is captured, so any line printed while loading the built-in shader makes the
    // first expectation fail.
    std::unique_ptr<Framework> framework = Framework::start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // the built-in shader never says "Read shader"
    ASSERT_TRUE(framework);

    ASSERT_TRUE(framework->defaultShader());
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), framework->defaultShader()->getHandle());
    EXPECT_EQ(framework->teapotIndexCount(), 1728);

    // What a viewer would see: the teapot drawn red by the built-in shader on a black clear.
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    framework->drawTeapot();
    std::vector<unsigned char> pixels(64 * 64 * 4);
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int red = 0;
    // Steps by four bytes per RGBA pixel and counts only pixels that are pure red, not shaded or
    // blended ones.
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        red += pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 0;
    // Over a tenth of the 4096 pixels, that is more than 409, must be red.
    EXPECT_GT(red, 64 * 64 / 10);
    EXPECT_EQ(pixels[0], 0); // corners stay clear
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    framework.reset();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
}

TEST_F(FrameworkTest, AProgramAlreadyCurrentMeansNoDefaultShader) {
    Shader mine; // any linked program will do
    mine.use();
    std::unique_ptr<Framework> framework = Framework::start();
    ASSERT_TRUE(framework);
    EXPECT_FALSE(framework->defaultShader());
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), mine.getHandle());
    framework.reset();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), mine.getHandle()); // only the teapot objects went
}

TEST_F(FrameworkTest, StartUpNeedsGlewInitialised) {
    // GLEW reports its version flags through globals; an uninitialised GLEW leaves them false.
    const GLboolean saved = __GLEW_VERSION_3_0;
    __GLEW_VERSION_3_0 = GL_FALSE;
    testing::internal::CaptureStdout();
    const bool started = Framework::start() != nullptr;
    const std::string out = testing::internal::GetCapturedStdout();
    __GLEW_VERSION_3_0 = saved;
    EXPECT_FALSE(started);
    EXPECT_EQ(out, "GLEW not available. Exiting.\n");
}

TEST(FrameworkWithoutContext, StartUpFailsWithItsMessage) {
    // GLFW is initialised but no window is created, so no context is current when start-up runs.
    ASSERT_TRUE(glfwInit());
    testing::internal::CaptureStdout();
    EXPECT_FALSE(Framework::start());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No context available. Exiting.\n");
    glfwTerminate();
}
