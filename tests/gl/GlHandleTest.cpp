// The owning GL name: one creator and one deleter per kind, and a move hands the name over so that
// exactly one handle deletes it.

#include "framework/GlHandle.h"

#include "../support/GlTestContext.h"

#include <utility>

namespace {

const GlKind kKinds[] = {GlKind::Buffer, GlKind::VertexArray, GlKind::Texture, GlKind::Program};

// A name only becomes an object of its kind once bound; a program is linked, from one vertex stage, so
// that it can be made current.
GlHandle made(GlKind kind) {
    GlHandle handle = GlHandle::create(kind);
    switch (kind) {
    case GlKind::Buffer:
        glBindBuffer(GL_ARRAY_BUFFER, handle.get());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        break;
    case GlKind::VertexArray:
        glBindVertexArray(handle.get());
        glBindVertexArray(0);
        break;
    case GlKind::Texture:
        glBindTexture(GL_TEXTURE_2D, handle.get());
        glBindTexture(GL_TEXTURE_2D, 0);
        break;
    case GlKind::Program: {
        const char* source = "#version 430 core\nvoid main() { gl_Position = vec4(0.0); }\n";
        const GLuint stage = glCreateShader(GL_VERTEX_SHADER);
        glShaderSource(stage, 1, &source, nullptr);
        glCompileShader(stage);
        glAttachShader(handle.get(), stage);
        glLinkProgram(handle.get());
        glDeleteShader(stage);
        GLint linked = GL_FALSE;
        glGetProgramiv(handle.get(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
        break;
    }
    }
    return handle;
}

bool exists(GlKind kind, GLuint name) {
    switch (kind) {
    case GlKind::Buffer:
        return glIsBuffer(name) == GL_TRUE;
    case GlKind::VertexArray:
        return glIsVertexArray(name) == GL_TRUE;
    case GlKind::Texture:
        return glIsTexture(name) == GL_TRUE;
    case GlKind::Program:
        return glIsProgram(name) == GL_TRUE;
    }
    return false;
}

} // namespace

using GlHandleTest = GlTest;

TEST_F(GlHandleTest, TheLastOwnerDeletesTheNameAndAMovedFromHandleNothing) {
    for (GlKind kind : kKinds) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind));
        GLuint name = 0;
        {
            GlHandle owner;
            {
                GlHandle first = made(kind);
                name = first.get();
                ASSERT_NE(name, 0u);
                GlHandle second(std::move(first));
                EXPECT_EQ(first.get(), 0u);
                EXPECT_FALSE(first);
                owner = std::move(second);
                EXPECT_EQ(second.get(), 0u);
                EXPECT_EQ(owner.kind(), kind);
            }
            // Both moved-from handles have ended: the name lives on in its owner.
            EXPECT_EQ(owner.get(), name);
            EXPECT_TRUE(exists(kind, name));
            // A self-move on purpose, through a second name: written directly, compilers warn of it
            // as a slip.
            GlHandle& sameOwner = owner;
            owner = std::move(sameOwner);
            EXPECT_EQ(owner.get(), name) << "a self-move keeps the name";
            EXPECT_TRUE(exists(kind, name));
        }
        EXPECT_FALSE(exists(kind, name));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Assigning to a handle deletes the name it held with that name's own deleter, and it then deletes
// the new name, of whatever kind, with the new name's.
TEST_F(GlHandleTest, AssignmentDeletesTheOldNameByItsKindAndTakesTheNewKind) {
    GlHandle handle = made(GlKind::Buffer);
    const GLuint buffer = handle.get();
    GlHandle texture = made(GlKind::Texture);
    const GLuint textureName = texture.get();
    handle = std::move(texture);
    EXPECT_FALSE(glIsBuffer(buffer));
    EXPECT_TRUE(glIsTexture(textureName));
    EXPECT_EQ(handle.kind(), GlKind::Texture);
    handle.reset();
    EXPECT_FALSE(glIsTexture(textureName));
    EXPECT_EQ(handle.get(), 0u);
    handle.reset(); // nothing left to delete
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A program deleted while current would live on until another replaced it.
TEST_F(GlHandleTest, ACurrentProgramIsGoneAtOnce) {
    GLuint name = 0;
    {
        const GlHandle program = made(GlKind::Program);
        name = program.get();
        glUseProgram(name);
    }
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    EXPECT_FALSE(glIsProgram(name));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
