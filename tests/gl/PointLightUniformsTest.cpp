/*
 * Checks setPointLights against a live GL context: it makes the given program current, sets
 * numLights to the list's length and writes each light's colour, position and attenuation into the
 * matching element of the pointL_ array uniforms. An empty list only resets the count, and a
 * program without these uniforms takes the call without a GL error.
 */
#include "render/PointLightUniforms.h"

#include "../support/GlTestContext.h"

#include <string>
#include <vector>

namespace {

const std::string kShaders = std::string(VEXA_TEST_DATA_DIR) + "/render/shaders/";

// Starts at -1 in every component so an unread uniform is told apart from a written one.
glm::vec3 uniformVec3(GLuint program, const std::string& name) {
    glm::vec3 value(-1.0f);
    glGetUniformfv(program, glGetUniformLocation(program, name.c_str()), &value.x);
    return value;
}

GLint uniformInt(GLuint program, const std::string& name) {
    GLint value = -1;
    glGetUniformiv(program, glGetUniformLocation(program, name.c_str()), &value);
    return value;
}

GLuint currentProgram() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return static_cast<GLuint>(program);
}

} // namespace

using PointLightUniformsTest = GlTest;

TEST_F(PointLightUniformsTest, EveryLightReachesItsArrayElements) {
    const ShaderProgram lights((kShaders + "plain.vert").c_str(), (kShaders + "lights.frag").c_str());
    const ShaderProgram other((kShaders + "plain.vert").c_str(), (kShaders + "plain.frag").c_str());
    // Another program is current first, so the check below shows setPointLights switches programs
    // itself.
    other.activate();

    std::vector<PointLight> lava;
    // Each of the seven lights has a different position and attenuation, so writing to the wrong
    // index would show.
    for (int i = 0; i < 7; ++i)
        lava.emplace_back(glm::vec3(1.0f, 0.5f, 0.1f), glm::vec3(i, 2.0f, -i),
                          glm::vec3(1.0f, 0.2f, 0.05f * i));
    setPointLights(lights, lava);

    const GLuint id = lights.getHandle();
    EXPECT_EQ(currentProgram(), id) << "the program stays current for the caller";
    EXPECT_EQ(uniformInt(id, "numLights"), 7);
    for (std::size_t i = 0; i < lava.size(); ++i) {
        SCOPED_TRACE(i);
        // Element names take the form pointL_color[3], one query per field and index.
        const std::string index = "[" + std::to_string(i) + "]";
        EXPECT_EQ(uniformVec3(id, "pointL_color" + index), lava[i].color);
        EXPECT_EQ(uniformVec3(id, "pointL_position" + index), lava[i].position);
        EXPECT_EQ(uniformVec3(id, "pointL_attenuation" + index), lava[i].attenuation);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(PointLightUniformsTest, EmptyListAndProgramsWithoutLightsAreHarmless) {
    const ShaderProgram lights((kShaders + "plain.vert").c_str(), (kShaders + "lights.frag").c_str());
    lights.activate();
    // A stale count of 5, which an empty list must bring back to 0.
    lights.setUniformInt("numLights", 5);
    setPointLights(lights, {});
    EXPECT_EQ(uniformInt(lights.getHandle(), "numLights"), 0);

    const ShaderProgram plain((kShaders + "plain.vert").c_str(), (kShaders + "plain.frag").c_str());
    // plain declares none of the light uniforms; the call still makes it current and raises no
    // error.
    setPointLights(plain, {PointLight(glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(1.0f))});
    EXPECT_EQ(currentProgram(), plain.getHandle());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
