// The game's own models, shader programs and video load as the game loads them: from
// "../../../assets/..." relative to a working directory three levels below the project root.

#include "render/Model.h"
#include "render/ShaderProgram.h"
#include "render/VideoTexture.h"

#include "../support/GlTestContext.h"

#include <string>
#include <utility>

using RenderAssetsTest = GlTest;

TEST_F(RenderAssetsTest, EveryModelImportsSilentlyWithItsMeshes) {
    struct Case {
        const char* path;
        std::size_t meshes;
    };
    // Start-up order; the maze has a floor material and a wall material, one mesh each.
    const Case cases[] = {
        {"../../../assets/objects/maze.obj", 2},      {"../../../assets/objects/key.obj", 1},
        {"../../../assets/objects/roof_maze.obj", 1}, {"../../../assets/objects/door_maze.obj", 1},
        {"../../../assets/objects/lava.obj", 1},      {"../../../assets/objects/crate.obj", 1},
        {"../../../assets/objects/tvPlane.obj", 1},   {"../../../assets/objects/endScreen.obj", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        testing::internal::CaptureStdout();
        const Model model(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_EQ(model.meshes.size(), c.meshes);
        for (const Mesh& mesh : model.meshes) {
            EXPECT_FALSE(mesh.vertices.empty());
            EXPECT_FALSE(mesh.indices.empty());
            EXPECT_EQ(mesh.indices.size() % 3, 0u);
            for (std::uint32_t index : mesh.indices)
                ASSERT_LT(index, mesh.vertices.size());
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderAssetsTest, GameProgramsBuildSilently) {
    // Every program of both paths, with the defines the game builds it with.
    const std::pair<const char*, const char*> programs[] = {{"modelLoading", ""},
                                                            {"lava", ""},
                                                            {"particle", ""},
                                                            {"hud", ""},
                                                            {"bakedLight", ""},
                                                            {"screen", ""},
                                                            {"lava", "#define LIGHT_VOLUME\n"},
                                                            {"bakedLight", "#define LIGHT_ATLAS\n"}};
    for (const auto& [name, defines] : programs) {
        SCOPED_TRACE(std::string(name) + " " + defines);
        const std::string base = std::string("../../../assets/shaders/") + name;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const ShaderProgram program((base + ".vert").c_str(), (base + ".frag").c_str(), defines);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        GLint linked = GL_FALSE;
        glGetProgramiv(program.getHandle(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
    }
}

TEST_F(RenderAssetsTest, VideoLoadsEveryFrame) {
    testing::internal::CaptureStdout();
    VideoTexture video("../../../assets/videos/frames");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_GT(video.frameCount(), 0u);
    EXPECT_EQ(out, "Loaded " + std::to_string(video.frameCount()) + " video frames.\n");
    // A looping video: every frame has its texture, and the frame after the last is the first.
    for (std::size_t i = 0; i < video.frameCount(); ++i)
        EXPECT_NE(video.frameTexture(i), 0u);
    EXPECT_EQ(video.frameTexture(video.frameCount()), video.frameTexture(0));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
