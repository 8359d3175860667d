/*
 * Renders Geometry objects into a 64 by 64 viewport of the test context and reads back GL state
 * and pixels. The tests cover the vertex array and buffers that construction uploads, the program
 * and matrices a draw sets, where the model matrix puts the picture, the Cornell box's vertex
 * colours reaching the shader, and the deletion of every GL object on destruction. The helpers
 * read single pixels, clear colour and depth, build materials from the test shaders, and query
 * attribute and buffer state.
 */
#include "framework/Geometry.h"
#include "framework/GeometryData.h"
#include "framework/Material.h"
#include "framework/Shader.h"

#include "../support/GlTestContext.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kSize = 64;

// Coordinates are window pixels counted from the bottom-left corner; alpha is read but dropped.
glm::ivec3 pixelAt(int x, int y) {
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// A tolerance of 2 per channel absorbs rounding when float colours are stored as bytes.
void expectPixel(int x, int y, glm::ivec3 expected) {
    const glm::ivec3 actual = pixelAt(x, y);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], 2) << "pixel (" << x << ", " << y << ") channel " << c;
}

// Depth is cleared as well, so a previous draw cannot hide the next one.
void clearToBlack() {
    glViewport(0, 0, kSize, kSize);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Each call compiles a new program from the test shaders, so materials made by separate calls
// never share a shader.
std::shared_ptr<Material> flatMaterial(glm::vec3 coefficients) {
    auto shader =
        std::make_shared<Shader>("tests/data/geometry/geometry.vert", "tests/data/geometry/flat.frag");
    return std::make_shared<Material>(shader, coefficients, 1.0f);
}

GLint attribute(GLuint location, GLenum name) {
    GLint value = 0;
    glGetVertexAttribiv(location, name, &value);
    return value;
}

// The copy-read target is used so the query leaves the current vertex array's element buffer
// binding and the array buffer binding untouched; it is unbound again afterwards.
GLint bufferSize(GLuint buffer) {
    GLint size = 0;
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return size;
}

// The plane y = 0 turned to face the viewer and scaled to cover the middle half of the viewport.
const glm::mat4 kFacingPlane =
    glm::rotate(glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)), glm::radians(90.0f), glm::vec3(1, 0, 0));

} // namespace

using GeometryTest = GlTest;

// Locations 0 to 2 must hold 3, 3 and 2 floats per vertex, and location 3 holds 3 only for the
// Cornell box. Each array is tightly packed in its own buffer, so 24 vertices with 3 components
// give 288 bytes.
TEST_F(GeometryTest, UploadDescribesEachArrayAtItsLocation) {
    struct Case {
        const char* name;
        GeometryData data;
        bool colors;
    };
    const Case cases[] = {
        {"cylinder", createCylinderGeometry(20, 1.0f, 0.25f), false},
        {"cornell box", createCornellBoxGeometry(2, 2, 2), true},
    };
    const auto material = flatMaterial(glm::vec3(1.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Geometry geometry(glm::mat4(1.0f), c.data, material);
        EXPECT_EQ(geometry.getElementCount(), c.data.indices.size());

        // Construction leaves no vertex array and no element buffer bound.
        GLint bound = -1;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
        EXPECT_EQ(bound, 0);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);

        glBindVertexArray(geometry.getVertexArray());
        const GLint vertices = static_cast<GLint>(c.data.positions.size());
        struct Attribute {
            GLuint location;
            GLint components;
            bool present;
        };
        // Location, floats per vertex, and whether the array is enabled; only the Cornell box case
        // enables colours.
        const Attribute attributes[] = {{0, 3, true}, {1, 3, true}, {2, 2, true}, {3, 3, c.colors}};
        for (const Attribute& a : attributes) {
            SCOPED_TRACE(testing::Message() << "attribute " << a.location);
            EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), a.present ? GL_TRUE : GL_FALSE);
            const GLint buffer = attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING);
            // A disabled location must also have no buffer attached; its size and type are not
            // checked.
            if (!a.present) {
                EXPECT_EQ(buffer, 0);
                continue;
            }
            EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_SIZE), a.components);
            EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT);
            EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
            EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), 0);
            EXPECT_EQ(bufferSize(static_cast<GLuint>(buffer)),
                      vertices * a.components * static_cast<GLint>(sizeof(float)));
        }
        // Read while the geometry's vertex array is bound, so this is that array's own element
        // buffer, 4 bytes per index.
        GLint indexBuffer = 0;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indexBuffer);
        EXPECT_EQ(bufferSize(static_cast<GLuint>(indexBuffer)),
                  static_cast<GLint>(c.data.indices.size() * sizeof(std::uint32_t)));
        glBindVertexArray(0);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GeometryTest, DrawShowsTheMeshWhereItsModelMatrixPutsIt) {
    // A different program is current: draw must switch to the material's own.
    const Shader other;
    other.use();
    const auto material = flatMaterial(glm::vec3(0.2f, 0.6f, 1.0f));
    Geometry plane(kFacingPlane, createPlaneGeometry(2, 2), material);

    clearToBlack();
    plane.draw();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, static_cast<GLint>(material->getShader()->getHandle()));

    // The coefficients 0.2, 0.6 and 1.0 times 255 give 51, 153 and 255. The plane covers pixels 16
    // to 48 on each axis, so (18, 46) lies just inside its top-left corner, while (3, 3) and (61,
    // 32) lie outside it.
    expectPixel(kSize / 2, kSize / 2, {51, 153, 255});
    expectPixel(kSize / 4 + 2, kSize * 3 / 4 - 2, {51, 153, 255});
    expectPixel(3, 3, {0, 0, 0});
    expectPixel(kSize - 3, kSize / 2, {0, 0, 0});

    // Moving the model matrix moves the picture.
    plane.setModelMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0, 0)) * kFacingPlane);
    clearToBlack();
    plane.draw();
    expectPixel(kSize - 3, kSize / 2, {51, 153, 255});
    expectPixel(3, kSize / 2, {0, 0, 0});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GeometryTest, DrawSendsTheModelAndNormalMatrices) {
    auto shader =
        std::make_shared<Shader>("tests/data/geometry/geometry.vert", "tests/data/geometry/normal.frag");
    // The non-uniform scale of 2, 0.5 and 3 makes the inverse-transpose differ from the model's
    // own upper 3x3, so a draw that sent the wrong one would fail.
    const glm::mat4 model =
        glm::scale(glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(1, 2, 3)), glm::vec3(2, 0.5f, 3));
    Geometry cube(model, createCubeGeometry(1, 1, 1),
                  std::make_shared<Material>(shader, glm::vec3(1.0f), 1.0f));
    clearToBlack();
    cube.draw();

    // Uniforms are read back from the program after the draw, so these are the values draw() set.
    glm::mat4 sentModel(0.0f);
    glGetUniformfv(shader->getHandle(), shader->getUniformLocation("modelMatrix"), glm::value_ptr(sentModel));
    glm::mat3 sentNormal(0.0f);
    glGetUniformfv(shader->getHandle(), shader->getUniformLocation("normalMatrix"),
                   glm::value_ptr(sentNormal));
    const glm::mat3 expectedNormal = glm::transpose(glm::inverse(glm::mat3(model)));
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(sentNormal[c][r], expectedNormal[c][r], 1e-5f) << c << r;
    // The model matrix must arrive unchanged, so exact equality is required.
    EXPECT_EQ(sentModel, model);
}

TEST_F(GeometryTest, CornellBoxColoursReachTheShader) {
    auto shader =
        std::make_shared<Shader>("tests/data/geometry/geometry.vert", "tests/data/geometry/vertexcolor.frag");
    // Seen along z without a projection, only the back wall shows; the others are edge-on.
    Geometry box(glm::mat4(1.0f), createCornellBoxGeometry(2, 2, 1),
                 std::make_shared<Material>(shader, glm::vec3(1.0f), 1.0f));
    clearToBlack();
    box.draw();
    expectPixel(kSize / 2, kSize / 2, {194, 189, 173});
}

// The Cornell box enables all four attribute locations, so this collects four vertex buffers and
// the element buffer while the box lives.
TEST_F(GeometryTest, DestructionDeletesTheVertexArrayAndBuffers) {
    GLuint vao = 0;
    std::vector<GLuint> buffers;
    {
        const Geometry box(glm::mat4(1.0f), createCornellBoxGeometry(1, 1, 1), flatMaterial(glm::vec3(1.0f)));
        vao = box.getVertexArray();
        glBindVertexArray(vao);
        for (GLuint location = 0; location < 4; ++location)
            buffers.push_back(
                static_cast<GLuint>(attribute(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING)));
        GLint indexBuffer = 0;
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indexBuffer);
        buffers.push_back(static_cast<GLuint>(indexBuffer));
        glBindVertexArray(0);
        for (GLuint buffer : buffers)
            ASSERT_TRUE(glIsBuffer(buffer));
    }
    // Once the box has gone out of scope, none of the names may still be an object.
    EXPECT_FALSE(glIsVertexArray(vao));
    for (GLuint buffer : buffers)
        EXPECT_FALSE(glIsBuffer(buffer)) << buffer;
}
