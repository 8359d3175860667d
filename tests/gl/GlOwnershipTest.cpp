// The render classes that create GL objects: each deletes its names exactly when it ends, and a move
// hands them over, so the moved-from object's end leaves the new owner working.

#include "render/LitMesh.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ShaderProgram.h"
#include "render/VideoTexture.h"

#include "../support/GlTestContext.h"
#include "../support/OffscreenTarget.h"
#include "../support/TempDir.h"

#include <stb_image_write.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kShaders = std::string(VEXA_TEST_DATA_DIR) + "/render/shaders/";

// Every image the fixture writes is 2x2 pixels of this colour.
const unsigned char kImageRgb[3] = {200, 100, 50};

std::vector<unsigned char> imageRgb() {
    return {kImageRgb[0], kImageRgb[1], kImageRgb[2]};
}

enum class Kind { Program, Buffer, VertexArray, Texture };

struct GlName {
    Kind kind;
    GLuint name;
};

bool exists(const GlName& n) {
    switch (n.kind) {
    case Kind::Program:
        return glIsProgram(n.name) == GL_TRUE;
    case Kind::Buffer:
        return glIsBuffer(n.name) == GL_TRUE;
    case Kind::VertexArray:
        return glIsVertexArray(n.name) == GL_TRUE;
    case Kind::Texture:
        return glIsTexture(n.name) == GL_TRUE;
    }
    return false;
}

void expectExist(const std::vector<GlName>& names, bool expected, const char* when) {
    for (const GlName& n : names)
        EXPECT_EQ(exists(n), expected)
            << "name " << n.name << " of kind " << static_cast<int>(n.kind) << " " << when;
}

std::vector<GlName> meshNames(const Mesh& mesh) {
    return {{Kind::VertexArray, mesh.getVertexArray()},
            {Kind::Buffer, mesh.getVertexBuffer()},
            {Kind::Buffer, mesh.getIndexBuffer()}};
}

ShaderProgram plainProgram() {
    return ShaderProgram((kShaders + "plain.vert").c_str(), (kShaders + "plain.frag").c_str());
}

// Pixels lit by `draw` on a black 16x16 target, with `program` (built from the plain shaders) active
// and set to draw white.
std::size_t litPixels(const ShaderProgram& program, const std::function<void()>& draw) {
    OffscreenTarget target(16, 16);
    target.clear(0, 0, 0, 1);
    program.activate();
    program.setUniformMat4("model", glm::mat4(1.0f));
    program.setUniformVec3("tint", glm::vec3(1.0f));
    program.setUniformFloat("brightness", 1.0f);
    program.setUniformBool("enabled", true);
    draw();
    const std::vector<unsigned char> rgba = target.readPixels();
    std::size_t lit = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        lit += rgba[i] > 0;
    return lit;
}

// The first texel of one of the fixture's 2D textures, as RGB.
std::vector<unsigned char> firstTexel(GLuint texture) {
    std::vector<unsigned char> rgb(2 * 2 * 3, 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return {rgb[0], rgb[1], rgb[2]};
}

// A triangle that covers the whole view.
Mesh coveringTriangle(std::vector<MeshTexture> textures = {}) {
    std::vector<Vertex> vertices(3);
    vertices[0].position = {-1, -1, 0};
    vertices[1].position = {3, -1, 0};
    vertices[2].position = {-1, 3, 0};
    return Mesh(vertices, {0, 1, 2}, std::move(textures));
}

// How to make one kind of owner, list the names it made, and see that it still works.
template <class T> struct Owner {
    std::function<T()> make;
    std::function<std::vector<GlName>(const T&)> names;
    std::function<void(const T&)> expectWorking;
};

class GlOwnershipTest : public GlTest {
  protected:
    // A model of two meshes in two objects, both using one material with one image (one texture name
    // for both), and a video of two frames.
    void SetUp() override {
        GlTest::SetUp();
        dir.write("shared.obj", "mtllib shared.mtl\n"
                                "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 0\nv -1 0 0\nv 0 -1 0\nvt 0.5 0.5\n"
                                "o First\nusemtl Shared\nf 1/1 2/1 3/1\n"
                                "o Second\nusemtl Shared\nf 4/1 5/1 6/1\n");
        dir.write("shared.mtl", "newmtl Shared\nmap_Kd shared.png\n");
        writeImage("shared.png");
        writeImage("frame_0001.png");
        writeImage("frame_0002.png");
    }

    void writeImage(const std::string& name) const {
        unsigned char pixels[2 * 2 * 3];
        for (std::size_t i = 0; i < sizeof pixels; ++i)
            pixels[i] = kImageRgb[i % 3];
        ASSERT_NE(stbi_write_png((dir.path() / name).string().c_str(), 2, 2, 3, pixels, 6), 0);
    }

    Model sharedImageModel() const {
        testing::internal::CaptureStdout();
        Model model((dir.path() / "shared.obj").string());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        return model;
    }

    // Destruction deletes every name; a moved-from object's end, by destruction or by being
    // assigned over, leaves the names with their new owner, which still works and deletes them.
    template <class T> void expectOwnsItsNames(const Owner<T>& owner) {
        std::vector<GlName> names;
        {
            const T object = owner.make();
            names = owner.names(object);
            ASSERT_FALSE(names.empty());
            expectExist(names, true, "while its owner lives");
            owner.expectWorking(object);
        }
        expectExist(names, false, "after its owner was destroyed");

        {
            std::optional<T> source(owner.make());
            names = owner.names(*source);
            T moved(std::move(*source));
            source.reset();
            expectExist(names, true, "after the moved-from object was destroyed");
            owner.expectWorking(moved);

            T target = owner.make();
            const std::vector<GlName> replaced = owner.names(target);
            target = std::move(moved);
            expectExist(replaced, false, "after their owner was assigned over");
            expectExist(names, true, "after a move assignment");
            owner.expectWorking(target);
        }
        expectExist(names, false, "after the last owner was destroyed");
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    TempDir dir;
};

} // namespace

TEST_F(GlOwnershipTest, ShaderProgram) {
    Owner<ShaderProgram> owner;
    owner.make = plainProgram;
    owner.names = [](const ShaderProgram& program) {
        return std::vector<GlName>{{Kind::Program, program.getHandle()}};
    };
    owner.expectWorking = [](const ShaderProgram& program) {
        const Mesh triangle = coveringTriangle();
        EXPECT_EQ(litPixels(program, [&] { triangle.draw(program); }), 16u * 16u);
    };
    expectOwnsItsNames(owner);
}

// A current program is only flagged by a delete; it must not outlive its owner.
TEST_F(GlOwnershipTest, ACurrentShaderProgramIsGoneWithItsOwner) {
    GLuint handle = 0;
    {
        const ShaderProgram program = plainProgram();
        handle = program.getHandle();
        program.activate();
    }
    EXPECT_EQ(glIsProgram(handle), GL_FALSE);
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
}

TEST_F(GlOwnershipTest, Mesh) {
    Owner<Mesh> owner;
    owner.make = [] { return coveringTriangle(); };
    owner.names = meshNames;
    owner.expectWorking = [](const Mesh& mesh) {
        EXPECT_EQ(mesh.vertices.size(), 3u);
        const ShaderProgram plain = plainProgram();
        EXPECT_EQ(litPixels(plain, [&] { mesh.draw(plain); }), 16u * 16u);
    };
    expectOwnsItsNames(owner);
}

TEST_F(GlOwnershipTest, LitMesh) {
    Owner<LitMesh> owner;
    owner.make = [] {
        LightAtlas::LitMeshData data;
        const glm::vec3 corners[3] = {{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}};
        for (std::uint32_t k = 0; k < 3; ++k) {
            LightAtlas::LitVertex vertex;
            vertex.position = corners[k];
            data.vertices.push_back(vertex);
            data.indices.push_back(k);
        }
        return LitMesh(data);
    };
    owner.names = [](const LitMesh& mesh) {
        return std::vector<GlName>{{Kind::VertexArray, mesh.getVertexArray()},
                                   {Kind::Buffer, mesh.getVertexBuffer()},
                                   {Kind::Buffer, mesh.getIndexBuffer()},
                                   {Kind::Buffer, mesh.getOrderBuffer()}};
    };
    owner.expectWorking = [](const LitMesh& mesh) {
        const ShaderProgram plain = plainProgram();
        EXPECT_EQ(litPixels(plain, [&] { mesh.draw(); }), 16u * 16u);
        EXPECT_EQ(litPixels(plain, [&] { mesh.drawTriangles({0}); }), 16u * 16u);
        EXPECT_EQ(litPixels(plain, [&] { mesh.drawTriangles({1}); }), 0u) << "there is no second triangle";
        EXPECT_EQ(litPixels(plain, [&] { mesh.draw(); }), 16u * 16u);
    };
    expectOwnsItsNames(owner);
}

TEST_F(GlOwnershipTest, Model) {
    Owner<Model> owner;
    owner.make = [this] { return sharedImageModel(); };
    owner.names = [](const Model& model) {
        std::vector<GlName> names;
        for (const Mesh& mesh : model.meshes)
            for (const GlName& name : meshNames(mesh))
                names.push_back(name);
        for (const MeshTexture& texture : model.getLoadedTextures())
            names.push_back({Kind::Texture, texture.id});
        return names;
    };
    owner.expectWorking = [](const Model& model) {
        ASSERT_EQ(model.meshes.size(), 2u);
        ASSERT_EQ(model.getLoadedTextures().size(), 1u);
        EXPECT_EQ(firstTexel(model.getLoadedTextures()[0].id), imageRgb());
        const ShaderProgram plain = plainProgram();
        EXPECT_GT(litPixels(plain, [&] { model.draw(plain); }), 0u);
    };
    expectOwnsItsNames(owner);
}

TEST_F(GlOwnershipTest, VideoTexture) {
    Owner<VideoTexture> owner;
    owner.make = [this] {
        testing::internal::CaptureStdout();
        VideoTexture video(dir.path().string());
        testing::internal::GetCapturedStdout();
        return video;
    };
    owner.names = [](const VideoTexture& video) {
        std::vector<GlName> names;
        for (std::size_t i = 0; i < video.frameCount(); ++i)
            names.push_back({Kind::Texture, video.frameTexture(i)});
        return names;
    };
    owner.expectWorking = [](const VideoTexture& video) {
        ASSERT_EQ(video.frameCount(), 2u);
        EXPECT_EQ(firstTexel(video.frameTexture(0)), imageRgb());
    };
    expectOwnsItsNames(owner);
}

// Meshes only borrow their textures: one image shared by two meshes is one name, which outlives either
// mesh and goes with the model that loaded it.
TEST_F(GlOwnershipTest, TexturesSharedByMeshesAreTheModelsToDelete) {
    GLuint shared = 0;
    {
        Model model = sharedImageModel();
        ASSERT_EQ(model.meshes.size(), 2u);
        ASSERT_EQ(model.meshes[0].textures.size(), 1u);
        ASSERT_EQ(model.meshes[1].textures.size(), 1u);
        shared = model.meshes[0].textures[0].id;
        EXPECT_EQ(model.meshes[1].textures[0].id, shared);

        model.meshes.erase(model.meshes.begin());
        EXPECT_EQ(glIsTexture(shared), GL_TRUE) << "a mesh deleted the texture it shares";
        EXPECT_EQ(firstTexel(shared), imageRgb());
    }
    EXPECT_EQ(glIsTexture(shared), GL_FALSE);

    // A mesh made with someone else's texture leaves it to them.
    GLuint own = 0;
    glGenTextures(1, &own);
    glBindTexture(GL_TEXTURE_2D, own);
    { const Mesh borrower = coveringTriangle({MeshTexture{own, "texture_diffuse", "own.png"}}); }
    EXPECT_EQ(glIsTexture(own), GL_TRUE);
    glDeleteTextures(1, &own);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
