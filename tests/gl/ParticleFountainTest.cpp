/*
 * Checks ParticleFountain against a live GL context. The fountain owns one vertex array that
 * combines a short line-segment buffer, read once per vertex, with an instance buffer read once
 * per particle and refilled from a ParticleArray on every draw. The tests read back the attribute
 * layout, the buffer contents, size and usage, and the exact bytes uploaded after advanceParticles
 * steps. They also check that a moved-from fountain gives up its GL names, that they are deleted
 * once, and what a draw puts on screen and leaves in the blend state.
 */
#include "render/ParticleFountain.h"
#include "game/LevelLayout.h"
#include "game/ParticleSimulation.h"

#include "../support/GlTestContext.h"
#include "../support/OffscreenTarget.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string kShaders = std::string(VEXA_TEST_DATA_DIR) + "/render/shaders/";

// Queries an attribute of whichever vertex array is bound, so callers bind the fountain's array
// first.
GLint attribute(GLuint location, GLenum property) {
    GLint value = 0;
    glGetVertexAttribiv(location, property, &value);
    return value;
}

// With a buffer bound, the pointer is a byte offset into that buffer.
std::size_t attributeOffset(GLuint location) {
    void* pointer = nullptr;
    glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    return reinterpret_cast<std::size_t>(pointer);
}

} // namespace

using ParticleFountainTest = GlTest;

TEST_F(ParticleFountainTest, DescribesSegmentAndInstanceAttributes) {
    const ParticleFountain fountain;
    const GLuint particleLineVbo = fountain.getLineBuffer();
    const GLuint particleInstanceVbo = fountain.getInstanceBuffer();

    struct Attribute {
        GLuint location;
        GLint components;
        GLint stride;
        std::size_t offset;
        GLint divisor;
        GLuint buffer;
    };
    // Location 0 takes 3 floats every 12 bytes from the line buffer with divisor 0, so it advances
    // per vertex. Locations 1 and 2 take 3 floats at byte 0 and 4 floats at byte 24 of each
    // 44-byte instance record with divisor 1, so they advance once per particle.
    const Attribute attributes[] = {
        {0, 3, 12, 0, 0, particleLineVbo},
        {1, 3, 44, 0, 1, particleInstanceVbo},
        {2, 4, 44, 24, 1, particleInstanceVbo},
    };
    glBindVertexArray(fountain.getVertexArray());
    for (const Attribute& a : attributes) {
        SCOPED_TRACE(testing::Message() << "location " << a.location);
        EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED), GL_TRUE);
        EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_SIZE), a.components);
        EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT);
        EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED), GL_FALSE);
        EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE), a.stride);
        EXPECT_EQ(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_DIVISOR), a.divisor);
        EXPECT_EQ(static_cast<GLuint>(attribute(a.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING)),
                  a.buffer);
        EXPECT_EQ(attributeOffset(a.location), a.offset);
    }
    glBindVertexArray(0);

    float line[6] = {};
    glBindBuffer(GL_ARRAY_BUFFER, particleLineVbo);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof line, line);
    // The segment runs from the origin to 0.1 units up the y axis.
    EXPECT_EQ(std::vector<float>(line, line + 6), (std::vector<float>{0, 0, 0, 0, 0.1f, 0}));

    GLint size = 0;
    GLint usage = 0;
    glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    // 17600 bytes is room for 400 records of 44 bytes. Stream usage fits a buffer that is
    // rewritten on every draw.
    EXPECT_EQ(size, 17600);
    EXPECT_EQ(usage, GL_STREAM_DRAW);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Three frames of 0.25 s with a fixed seed. After each draw the first sizeof particles bytes of
// the instance buffer must equal the array byte for byte, so the array's memory layout is the
// upload format.
TEST_F(ParticleFountainTest, DrawUploadsTheWholeArray) {
    const ShaderProgram shader((kShaders + "particle.vert").c_str(), (kShaders + "particle.frag").c_str());
    const ParticleFountain fountain;
    const Camera camera(60.0f, 1.0f, 0.1f, 100.0f);
    ParticleArray particles{};
    GameRandom random(3);
    for (int frame = 0; frame < 3; ++frame) {
        advanceParticles(particles, 0.25f, random);
        fountain.draw(shader, camera, particles, glm::vec3(0.0f));
        std::vector<unsigned char> uploaded(sizeof particles);
        glBindBuffer(GL_ARRAY_BUFFER, fountain.getInstanceBuffer());
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(uploaded.size()), uploaded.data());
        EXPECT_EQ(std::memcmp(uploaded.data(), particles.data(), uploaded.size()), 0) << "frame " << frame;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// After the move the first fountain holds no vertex array while the names stay alive in the
// second; once both are destroyed all three names are gone, with no GL error from a second delete.
TEST_F(ParticleFountainTest, DeletesItsNamesOnceAndAMovedFromFountainNone) {
    GLuint names[3] = {};
    {
        ParticleFountain first;
        names[0] = first.getVertexArray();
        names[1] = first.getLineBuffer();
        names[2] = first.getInstanceBuffer();
        const ParticleFountain second(std::move(first));
        EXPECT_EQ(first.getVertexArray(), 0u);
        EXPECT_TRUE(glIsVertexArray(names[0]));
        EXPECT_TRUE(glIsBuffer(names[1]));
        EXPECT_TRUE(glIsBuffer(names[2]));
        EXPECT_EQ(second.getInstanceBuffer(), names[2]);
    }
    EXPECT_FALSE(glIsVertexArray(names[0]));
    EXPECT_FALSE(glIsBuffer(names[1]));
    EXPECT_FALSE(glIsBuffer(names[2]));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Seen from a few units in front of the fountain's origin (3.5, 0, 26.5), looking along +z: the
// segments show up yellow, faded by their life over black from the first frame on, whatever the
// blending state before; the draw leaves that state as it found it.
TEST_F(ParticleFountainTest, DrawShowsFadingYellowSegmentsAndKeepsTheBlendState) {
    const ShaderProgram shader((kShaders + "particle.vert").c_str(), (kShaders + "particle.frag").c_str());
    const ParticleFountain fountain;
    ParticleArray particles{};
    GameRandom random(11);
    // A short step followed by a half-second one, so the particles have spread before the draw.
    advanceParticles(particles, 0.016f, random);
    advanceParticles(particles, 0.5f, random);

    Camera camera(60.0f, 1.0f, 0.1f, 100.0f);
    // Five units behind the origin along z and one unit above it.
    camera.setPosition(glm::vec3(3.5f, 1.0f, 21.5f));
    camera.setYaw(90.0f);
    OffscreenTarget target(64, 64);
    ASSERT_TRUE(target.isComplete());
    struct Before {
        bool blend;
        GLenum source, destination;
    };
    std::vector<unsigned char> firstPixels;
    // Two prior states: blending off with the default factors, and additive blending on. The draw
    // must render the same picture from both and restore each one.
    for (const Before& before : {Before{false, GL_ONE, GL_ZERO}, Before{true, GL_ONE, GL_ONE}}) {
        SCOPED_TRACE(testing::Message() << "blending " << before.blend << " before");
        if (before.blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glBlendFunc(before.source, before.destination);
        target.clear(0, 0, 0, 1);
        fountain.draw(shader, camera, particles, particleOrigin);

        std::size_t yellow = 0;
        std::size_t other = 0;
        const std::vector<unsigned char> pixels = target.readPixels();
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // Yellow faded over black: red and green alike, no blue.
            const bool isYellow = pixels[i] > 40 && pixels[i] == pixels[i + 1] && pixels[i + 2] == 0;
            // Any pixel that is neither faded yellow nor untouched black counts as other, so a
            // tint added by leftover blending would fail the check.
            const bool isBlack = pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 0;
            yellow += isYellow;
            other += !isYellow && !isBlack;
        }
        // More than 20 yellow pixels out of 64 x 64 = 4096.
        EXPECT_GT(yellow, 20u);
        EXPECT_EQ(other, 0u);
        // The first pass is kept as the reference, and the second pass must match it exactly.
        if (firstPixels.empty())
            firstPixels = pixels;
        else
            EXPECT_EQ(pixels, firstPixels) << "the same picture whatever the state before";

        EXPECT_EQ(glIsEnabled(GL_BLEND), before.blend ? GL_TRUE : GL_FALSE);
        GLint source = 0;
        GLint destination = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &source);
        glGetIntegerv(GL_BLEND_DST_RGB, &destination);
        EXPECT_EQ(static_cast<GLenum>(source), before.source);
        EXPECT_EQ(static_cast<GLenum>(destination), before.destination);
    }
    // The draw leaves its own shader program current afterwards.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), shader.getHandle());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
