/*
 * Tests Material and TextureMaterial with programs built from the test geometry shaders. A
 * material sets only the uniforms its shader declares, keeps a colour only when given one, sets
 * the sampler to unit 0 without binding anything for an invalid texture, and makes a textured
 * plane render the texture's colour. The helpers read uniform values back from the program object.
 * solidDxt1 builds a one-block DDS, which the last test writes into executableDirectory() while
 * passing Texture only the file name.
 */
#include "framework/Material.h"
#include "framework/AssetSearch.h"
#include "framework/Geometry.h"
#include "framework/Shader.h"
#include "framework/Texture.h"
#include "framework/TextureMaterial.h"

#include "../support/DdsTestFile.h"
#include "../support/GlState.h"
#include "../support/GlTestContext.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

std::shared_ptr<Shader> makeShader(const char* fragment) {
    return std::make_shared<Shader>("tests/data/geometry/geometry.vert",
                                    std::string("tests/data/geometry/") + fragment);
}

glm::vec3 uniformVec3(const Shader& shader, const char* name) {
    // Starts at -1 so an unread uniform cannot pass as a set one.
    glm::vec3 value(-1.0f);
    glGetUniformfv(shader.getHandle(), glGetUniformLocation(shader.getHandle(), name), &value.x);
    return value;
}

GLint samplerUnit(const Shader& shader) {
    GLint unit = -1;
    glGetUniformiv(shader.getHandle(), glGetUniformLocation(shader.getHandle(), "diffuseTexture"), &unit);
    return unit;
}

// One 4x4 DXT1 block of a single colour: both end points the same RGB565 value, all indices 0.
DdsTestFile solidDxt1(std::uint16_t rgb565) {
    DdsTestFile file;
    file.fourCC = "DXT1";
    // A DXT1 block is colour 0 and colour 1 as little-endian RGB565, then four bytes of 2-bit
    // indices. All indices are 0, so every texel takes colour 0.
    const auto low = static_cast<std::uint8_t>(rgb565 & 0xFF);
    const auto high = static_cast<std::uint8_t>(rgb565 >> 8);
    file.pixels = {low, high, low, high, 0, 0, 0, 0};
    return file;
}

} // namespace

using MaterialTest = GlTest;

TEST_F(MaterialTest, SetsTheUniformsItsShaderDeclares) {
    struct Case {
        const char* fragment;
        bool hasSpecularAlpha;
    };
    const Case cases[] = {{"lit.frag", true}, {"flat.frag", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        auto shader = makeShader(c.fragment);
        Material material(shader, glm::vec3(0.1f, 0.7f, 0.1f), 2.5f);
        EXPECT_EQ(material.getShader(), shader.get());
        shader->use();
        material.setUniforms();
        EXPECT_EQ(uniformVec3(*shader, "materialCoefficients"), glm::vec3(0.1f, 0.7f, 0.1f));
        const GLint alphaLocation = glGetUniformLocation(shader->getHandle(), "specularAlpha");
        // A shader without specularAlpha gives location -1, and setUniforms must still raise no GL
        // error, checked below.
        EXPECT_EQ(alphaLocation != -1, c.hasSpecularAlpha);
        if (c.hasSpecularAlpha) {
            float alpha = 0.0f;
            glGetUniformfv(shader->getHandle(), alphaLocation, &alpha);
            EXPECT_EQ(alpha, 2.5f);
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(MaterialTest, ColourIsKeptOnlyByTheFourArgumentConstructor) {
    auto shader = makeShader("flat.frag");
    EXPECT_EQ(Material(shader, glm::vec3(1, 0, 0), glm::vec3(0.5f), 1.0f).getColor(), glm::vec3(1, 0, 0));
    // The three-argument constructor leaves the colour at zero.
    EXPECT_EQ(Material(shader, glm::vec3(0.5f), 1.0f).getColor(), glm::vec3(0.0f));
}

TEST_F(MaterialTest, InvalidTextureLeavesUnitZeroAloneButSetsTheSampler) {
    auto shader = makeShader("texture.frag");
    testing::internal::CaptureStdout();
    // Texture rejects this uncompressed DDS, as asserted below; stdout is captured for its
    // message.
    auto invalid = std::make_shared<Texture>("tests/data/dds/rgb_uncompressed_8x8.dds");
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(invalid->isValid());
    TextureMaterial material(shader, glm::vec3(1.0f), 1.0f, invalid);

    // Bind a foreign texture on unit 0, then leave unit 4 active with the sampler on 4. This shows
    // what setUniforms changes and what it leaves.
    GLuint previous = 0;
    glGenTextures(1, &previous);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, previous);
    glActiveTexture(GL_TEXTURE4);
    shader->use();
    glUniform1i(glGetUniformLocation(shader->getHandle(), "diffuseTexture"), 4);

    material.setUniforms();
    // For an invalid texture only the sampler moves to 0; the active unit and unit 0's binding
    // stay as found.
    EXPECT_EQ(activeUnit(), GL_TEXTURE4);
    EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(previous));
    EXPECT_EQ(samplerUnit(*shader), 0);
    glDeleteTextures(1, &previous);
}

// What the player sees: a plane drawn with a textured material shows the texture's colour.
TEST_F(MaterialTest, TexturedPlaneShowsItsTexture) {
    const std::string name = "material_test_magenta.dds";
    const std::filesystem::path path = executableDirectory() / name;
    // 0xF81F in RGB565 is red 31, green 0, blue 31, which expand to the 255, 0, 255 read back
    // below.
    ASSERT_TRUE(solidDxt1(0xF81F).writeTo(path.string()));
    auto texture = std::make_shared<Texture>(name);
    // The file is removed at once, so the texture must already hold its data when isValid is
    // checked.
    std::filesystem::remove(path);
    ASSERT_TRUE(texture->isValid());

    auto shader = makeShader("texture.frag");
    auto material = std::make_shared<TextureMaterial>(shader, glm::vec3(1.0f), 1.0f, texture);
    // The plane is turned 90 degrees about x; the test relies on it covering the centre pixel (32,
    // 32) of the 64x64 viewport.
    const glm::mat4 facing = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    Geometry plane(facing, createPlaneGeometry(2, 2), material);

    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Unit 3 is active beforehand, so finding unit 0 active afterwards shows that draw selects
    // unit 0 itself.
    glActiveTexture(GL_TEXTURE3);
    plane.draw();

    EXPECT_EQ(activeUnit(), GL_TEXTURE0);
    EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(texture->getHandle()));
    EXPECT_EQ(samplerUnit(*shader), 0);
    unsigned char rgba[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Magenta at the centre shows that the texture was sampled with the material's unit
    // coefficients.
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 0);
    EXPECT_EQ(rgba[2], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
