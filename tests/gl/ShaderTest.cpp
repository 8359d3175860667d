/*
 * Checks the Shader wrapper against a live GL context. It builds programs from files written into
 * a scratch folder the asset search resolves, and checks that one line is printed per stage read,
 * that plain and struct-array uniforms are set, that uniform locations are cached, and that
 * program 0 is current after destruction. A counting hook swapped into the glGetUniformLocation
 * pointer shows how often the driver is asked for a location. Death tests run in a child process
 * with redirected standard streams, so the fatal paths for a compile error and a missing file are
 * matched on their printed output and an exit code of 1.
 */
#include "framework/Shader.h"
#include "framework/AssetSearch.h"

#include "../support/FileContents.h"
#include "../support/GlTestContext.h"

#include <glm/gtc/type_ptr.hpp>

#include <fstream>

namespace {

// Counts the calls that reach the hook; it is reset to 0 just before the counted loop.
int locationQueries = 0;
// The loader's own function, saved before the hook replaces the global pointer so the hook can
// forward every call to it.
PFNGLGETUNIFORMLOCATIONPROC realGetUniformLocation = nullptr;

GLint APIENTRY countingGetUniformLocation(GLuint program, const GLchar* name) {
    ++locationQueries;
    return realGetUniformLocation(program, name);
}

// Shader files live one level above the test program's folder, where the asset search finds them.
// Each test names its own folder: death tests re-run the test body in a child process, which must
// write and report the same paths as the parent.
class ShaderFiles {
  public:
    // create_directories also succeeds when the folder already exists.
    explicit ShaderFiles(const std::string& name) : folder("vexa-shaders-" + name) {
        std::filesystem::create_directories(executableDirectory().parent_path() / folder);
    }
    ~ShaderFiles() { std::filesystem::remove_all(executableDirectory().parent_path() / folder); }
    // Returns the path relative to the search root, e.g. write("ok.vert", ...) for
    // ShaderFiles("uniforms") gives "vexa-shaders-uniforms/ok.vert", which is what Shader is given
    // and what its messages print.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(executableDirectory().parent_path() / folder / name) << text;
        return folder + "/" + name;
    }

  private:
    std::string folder;
};

const char* const kVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
uniform mat4 model;
void main() { gl_Position = model * vec4(position, 1.0); }
)";

// Both array elements and tint feed the output, so the driver keeps lights[1].color,
// lights[0].strength and tint active and each has a location.
const char* const kFragment = R"(#version 430 core
struct Light { vec3 color; float strength; };
uniform Light lights[2];
uniform vec3 tint;
out vec4 color;
void main() { color = vec4(tint + lights[1].color * lights[0].strength, 1.0); }
)";

} // namespace

using ShaderTest = GlTest;

TEST_F(ShaderTest, FileShaderReportsEachStageAndSetsUniforms) {
    ShaderFiles files("uniforms");
    const std::string vert = files.write("ok.vert", kVertex);
    const std::string frag = files.write("ok.frag", kFragment);
    // Only construction is captured, so the expected text is exactly one Read shader line per
    // stage, vertex first.
    testing::internal::CaptureStdout();
    Shader shader(vert, frag);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Read shader: " + vert + "\nRead shader: " + frag + "\n");

    shader.use();
    shader.setUniform("tint", glm::vec3(0.25f, 0.5f, 0.75f));
    shader.setUniformArr("lights", 1, "color", glm::vec3(1.0f, 2.0f, 3.0f));
    shader.setUniformArr("lights", 0, "strength", 0.5f);
    GLfloat value[3] = {};
    // Reads the value back through GL's own name for the struct member, so setUniformArr must have
    // built the same name.
    glGetUniformfv(shader.getHandle(), glGetUniformLocation(shader.getHandle(), "lights[1].color"), value);
    EXPECT_EQ(glm::make_vec3(value), glm::vec3(1.0f, 2.0f, 3.0f));
    glGetUniformfv(shader.getHandle(), glGetUniformLocation(shader.getHandle(), "lights[0].strength"), value);
    EXPECT_EQ(value[0], 0.5f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderTest, LocationsAreLookedUpOnceAndMissingNamesDoNothing) {
    Shader shader; // built-in: "fragColor" is active, "unused" is not
    shader.use();
    realGetUniformLocation = glGetUniformLocation;
    // From here every glGetUniformLocation call, including the ones Shader makes, goes through the
    // counter.
    glGetUniformLocation = countingGetUniformLocation;
    locationQueries = 0;
    for (int i = 0; i < 50; ++i) {
        shader.setUniform("unused", 1.0f);
        shader.setUniform("fragColor", glm::vec3(0.0f, 1.0f, 0.0f));
    }
    // Restored before getUniformLocation below, so that call is not counted and later tests use
    // the real function.
    glGetUniformLocation = realGetUniformLocation;
    // Two queries for 100 setUniform calls means one per name: the missing name's -1 is kept too,
    // rather than asked for again.
    EXPECT_EQ(locationQueries, 2);
    EXPECT_EQ(shader.getUniformLocation("unused"), -1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderTest, DestructionLeavesProgramZeroCurrent) {
    auto first = std::make_unique<Shader>();
    Shader second;
    second.use();
    // first is not the current program, yet after it is destroyed the test expects program 0 to be
    // current rather than second.
    first.reset();
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
}

using ShaderDeathTest = GlTest;

TEST_F(ShaderDeathTest, CompileErrorPrintsPathAndLogThenExits1) {
    GTEST_FLAG_SET(death_test_style,
                   "threadsafe"); // re-runs the test in a fresh process with its own context
    ShaderFiles files("compile-error");
    const std::string vert = files.write("good.vert", kVertex);
    const std::string frag =
        files.write("broken.frag", "#version 430 core\nout vec4 color;\nvoid main() { color = ; }\n");
    const auto report = executableDirectory() / "compile-error-report.txt";
    // In the child, standard output goes to a file the parent reads once the child has exited, and
    // standard input meets end of input at once, so nothing blocks on it.
    EXPECT_EXIT(
        {
            std::freopen(report.c_str(), "w", stdout);
            std::freopen("/dev/null", "r", stdin);
            Shader shader(vert, frag);
        },
        testing::ExitedWithCode(1), "");
    const std::string out = readTextFile(report);
    std::filesystem::remove(report);
    // rfind at position 0 returns 0 only when out begins with these two lines: the vertex stage
    // read, then the failure naming the fragment path.
    EXPECT_EQ(out.rfind("Read shader: " + vert + "\nFailed to compile shader: " + frag + "\n", 0), 0u) << out;
    EXPECT_NE(out.find("error"), std::string::npos) << "the driver's log is printed: " << out;
}

TEST_F(ShaderDeathTest, MissingFileIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::freopen("/dev/null", "r", stdin);
            std::cout.rdbuf(std::cerr.rdbuf()); // the message is matched on standard error
            Shader shader("assets/shaders/nope.vert", "assets/shaders/nope.frag");
        },
        testing::ExitedWithCode(1), "Could not find shader file: assets/shaders/nope.vert");
}
