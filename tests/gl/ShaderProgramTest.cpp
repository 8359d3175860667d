/*
 * Checks ShaderProgram against small shader files on a live GL context, judging it both by what
 * its constructor prints and by what GL reports about the program it made. build() wraps the
 * constructor in stdout and stderr capture, so each test sees exactly the text that construction
 * produced and nothing from the test itself. Link status is read straight from GL through
 * linked(). The cases cover a silent successful build, the block printed for missing files, the
 * layout of a fragment compile error, the setters' writes by name, and which program those writes
 * reach.
 */
#include "render/ShaderProgram.h"

#include "../support/GlTestContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

// VEXA_TEST_DATA_DIR is a macro fixed at compile time, so these paths work from any working
// directory, unlike the game's "../../../" asset paths.
const std::string kShaders = std::string(VEXA_TEST_DATA_DIR) + "/render/shaders/";

// Pairs a built program with the stdout and stderr text printed while it was constructed.
struct Built {
    ShaderProgram program;
    std::string out;
    std::string err;
};

// Both captures start before the constructor and end right after it, so out and err hold only what
// construction printed. The program is moved into the result so its handle can be checked after
// build() returns.
Built build(const std::string& vertexPath, const std::string& fragmentPath) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ShaderProgram program(vertexPath.c_str(), fragmentPath.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    return {std::move(program), out, err};
}

// std::getline drops each newline and makes no empty entry after a trailing one, so "a\nb\n" gives
// two lines and the missing-file block counts as exactly 7.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

// Each search restarts one character past the last match, so overlapping matches count too: "aa"
// occurs twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// Asks GL directly instead of relying on anything the wrapper reports.
bool linked(GLuint program) {
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status == GL_TRUE;
}

} // namespace

using ShaderProgramTest = GlTest;

TEST_F(ShaderProgramTest, ValidFilesLinkSilently) {
    const Built built = build(kShaders + "plain.vert", kShaders + "plain.frag");
    EXPECT_EQ(built.out, "");
    EXPECT_EQ(built.err, "");
    EXPECT_NE(built.program.getHandle(), 0u);
    EXPECT_TRUE(linked(built.program.getHandle()));
}

TEST_F(ShaderProgramTest, MissingFilePrintsOneBlockWithExistenceChecks) {
    struct Case {
        std::string vertex, fragment;
        const char* vertexExists;
        const char* fragmentExists;
    };
    const Case cases[] = {
        {kShaders + "missing.vert", kShaders + "plain.frag", "false", "true"},
        {kShaders + "plain.vert", kShaders + "missing.frag", "true", "false"},
        {kShaders + "missing.vert", kShaders + "missing.frag", "false", "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex + " + " + c.fragment);
        const Built built = build(c.vertex, c.fragment);
        const std::vector<std::string> err = lines(built.err);
        // The exact count also proves nothing else reaches stderr beyond this one block.
        ASSERT_EQ(err.size(), 7u) << built.err;
        EXPECT_EQ(err[0], "ERROR::SHADER::FILE_NOT_SUCCESSFULLY_READ");
        EXPECT_EQ(err[1], "Vertex path: " + c.vertex);
        EXPECT_EQ(err[2], "Fragment path: " + c.fragment);
        // rfind with a start of 0 is a prefix test; the exception text itself varies by library,
        // so only the prefix and a non-empty remainder are checked.
        EXPECT_EQ(err[3].rfind("Exception: ", 0), 0u) << err[3];
        EXPECT_GT(err[3].size(), std::string("Exception: ").size());
        EXPECT_EQ(err[4], "Check if files exist:");
        EXPECT_EQ(err[5], std::string("  Vertex exists? ") + c.vertexExists);
        EXPECT_EQ(err[6], std::string("  Fragment exists? ") + c.fragmentExists);
        // Both stages then build from empty texts: the program still exists but does not link.
        EXPECT_NE(built.program.getHandle(), 0u);
        EXPECT_FALSE(linked(built.program.getHandle()));
        // Only the link failure reaches stdout; neither empty stage prints a compile report.
        EXPECT_EQ(occurrences(built.out, "of type: PROGRAM"), 1u) << built.out;
    }
}

TEST_F(ShaderProgramTest, FragmentSyntaxErrorReportsFragmentThenProgramOnly) {
    const Built built = build(kShaders + "plain.vert", kShaders + "syntax_error.frag");
    EXPECT_EQ(built.err, "");
    const std::string& out = built.out;
    const std::string fragmentHeader = "ERROR::SHADER_COMPILATION_ERROR of type: FRAGMENT\n";
    const std::string programHeader = "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM\n";
    const std::string separator = "\n -- --------------------------------------------------- -- \n";
    // The fragment header at offset 0 means nothing was printed before it.
    EXPECT_EQ(out.rfind(fragmentHeader, 0), 0u) << out;
    const std::size_t programAt = out.find(programHeader);
    ASSERT_NE(programAt, std::string::npos) << out;
    EXPECT_EQ(occurrences(out, "ERROR::"), 2u) << out;
    // The valid vertex stage prints no report of its own.
    EXPECT_EQ(out.find("VERTEX"), std::string::npos);
    EXPECT_EQ(occurrences(out, separator), 2u) << out;
    // Each report ends with its separator: the fragment log sits between its header and the link report.
    EXPECT_EQ(out.substr(programAt - separator.size(), separator.size()), separator);
    // The output ends on the link report's separator, so nothing follows it.
    EXPECT_EQ(out.substr(out.size() - separator.size()), separator);
    EXPECT_FALSE(linked(built.program.getHandle()));
}

TEST_F(ShaderProgramTest, SettersWriteByNameAndIgnoreUnknownNames) {
    const Built built = build(kShaders + "plain.vert", kShaders + "plain.frag");
    const ShaderProgram& program = built.program;
    const GLuint id = program.getHandle();
    program.activate();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), id);

    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f));
    // These writes rely on the plain shaders keeping tint, brightness, enabled and model active
    // after linking.
    program.setUniformVec3("tint", glm::vec3(0.25f, 0.5f, 0.75f));
    program.setUniformFloat("brightness", 2.0f);
    program.setUniformBool("enabled", true);
    program.setUniformMat4("model", model);

    // An unknown name gets location -1, and GL ignores a uniform write to -1 without raising an
    // error, so these calls print nothing and leave glGetError clean.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    program.setUniformVec3("noSuchTint", glm::vec3(9.0f));
    program.setUniformFloat("noSuchBrightness", 9.0f);
    program.setUniformBool("noSuchFlag", false);
    program.setUniformInt("noSuchSampler", 9);
    program.setUniformMat4("noSuchMatrix", glm::mat4(9.0f));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glm::vec3 tint(0.0f);
    glGetUniformfv(id, glGetUniformLocation(id, "tint"), &tint.x);
    EXPECT_EQ(tint, glm::vec3(0.25f, 0.5f, 0.75f));
    GLfloat brightness = 0.0f;
    glGetUniformfv(id, glGetUniformLocation(id, "brightness"), &brightness);
    EXPECT_EQ(brightness, 2.0f);
    GLint enabled = 0;
    glGetUniformiv(id, glGetUniformLocation(id, "enabled"), &enabled);
    EXPECT_EQ(enabled, 1);
    glm::mat4 readModel(0.0f);
    glGetUniformfv(id, glGetUniformLocation(id, "model"), &readModel[0][0]);
    EXPECT_EQ(readModel, model); // column-major, not transposed
}

TEST_F(ShaderProgramTest, SettersWriteToWhicheverProgramIsCurrent) {
    const Built first = build(kShaders + "plain.vert", kShaders + "plain.frag");
    const Built second = build(kShaders + "plain.vert", kShaders + "plain.frag");
    // Only first is current, so second's setter writes into first: first reads 3.0, while second
    // keeps the 0 that GL gives every uniform at link time.
    first.program.activate();
    second.program.setUniformFloat("brightness", 3.0f);

    const GLuint firstId = first.program.getHandle();
    const GLuint secondId = second.program.getHandle();
    GLfloat value = 0.0f;
    glGetUniformfv(firstId, glGetUniformLocation(firstId, "brightness"), &value);
    EXPECT_EQ(value, 3.0f);
    glGetUniformfv(secondId, glGetUniformLocation(secondId, "brightness"), &value);
    EXPECT_EQ(value, 0.0f);
}
