/*
 * Checks a loaded Model against a live GL context. Each test loads a model through loadModel,
 * which captures everything the loader prints to stdout so its messages can be compared exactly.
 * The tests then inspect the mesh buffers, vertex-array state, texture bindings and sampler
 * uniforms the model leaves, or draw it with drawnPixels into a small offscreen target and count
 * the pixels it lit. writeSharedImageModel puts a model and its material library in a temporary
 * folder, with or without its images, so a test decides which texture files exist.
 * WorkingDirectory lets one test load the model by a bare relative name.
 */
#include "render/Model.h"

#include "render/ShaderProgram.h"

#include "../support/GlTestContext.h"
#include "../support/OffscreenTarget.h"
#include "../support/TempDir.h"

#include <stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Ends in '/', so file names append directly; the first test checks that model.directory plus a
// '/' equals this string, which means the loader stores the folder without its trailing slash.
const std::string kModels = std::string(VEXA_TEST_DATA_DIR) + "/models/";
const std::string kShaders = std::string(VEXA_TEST_DATA_DIR) + "/render/shaders/";

// A model together with all stdout text printed while it was constructed; out is empty when the
// load printed nothing.
struct Loaded {
    Model model;
    std::string out;
};

Loaded loadModel(const std::string& path) {
    // Capture must start before the Model is constructed, or the loader's messages would reach the
    // console instead of out; GetCapturedStdout ends the capture.
    testing::internal::CaptureStdout();
    Model model(path);
    return {std::move(model), testing::internal::GetCapturedStdout()};
}

// The shared-image model with its material library, and its three images when withImages is set.
void writeSharedImageModel(const TempDir& dir, bool withImages) {
    // Only the .obj and .mtl are copied; the images are written separately so a test can leave
    // them out and make every texture load fail.
    for (const char* name : {"shared_image.obj", "shared_image.mtl"})
        std::filesystem::copy_file(kModels + name, dir.path() / name);
    if (!withImages)
        return;
    // Each image is a 1x1 RGB PNG whose single row is 3 bytes; stbi_write_png returns 0 on
    // failure, and the ASSERT then ends this helper with a fatal failure.
    const unsigned char pixel[3] = {200, 100, 50};
    for (const char* name : {"shared.png", "bump.png", "ambient.png"})
        ASSERT_NE(stbi_write_png((dir.path() / name).string().c_str(), 1, 1, 3, pixel, 3), 0);
}

// Reads the current value of an int or sampler uniform; it starts at -1 so a read that writes
// nothing cannot pass for texture unit 0.
GLint uniformInt(GLuint program, const char* name) {
    GLint value = -1;
    glGetUniformiv(program, glGetUniformLocation(program, name), &value);
    return value;
}

// rgba holds 4 bytes per pixel and alpha is ignored, so a 32x32 readback is 4096 bytes and gives
// at most 1024; any non-zero red, green or blue counts as lit.
std::size_t litPixels(const std::vector<unsigned char>& rgba) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] > 0 || rgba[i + 1] > 0 || rgba[i + 2] > 0)
            ++count;
    return count;
}

// The search resumes one past each match, so overlapping matches count: "aa" occurs twice in
// "aaa". The tests use it to count lines and repeated messages.
std::size_t occurrences(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// Restores the working directory when it goes out of scope.
class WorkingDirectory {
  public:
    // previous is captured in the initializer before the directory changes, so the destructor
    // returns to where the test started; std::filesystem throws if path cannot be entered.
    explicit WorkingDirectory(const std::filesystem::path& path) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }

  private:
    std::filesystem::path previous;
};

// Draws the model white on black with the plain program and returns how many pixels it covered.
std::size_t drawnPixels(const Model& model) {
    // The program is compiled on every call. An identity model matrix, white tint, full brightness
    // and enabled=true make every covered pixel non-black, and the black clear leaves uncovered
    // pixels at zero, so litPixels counts only the model.
    const ShaderProgram plain((kShaders + "plain.vert").c_str(), (kShaders + "plain.frag").c_str());
    OffscreenTarget target(32, 32);
    EXPECT_TRUE(target.isComplete());
    target.clear(0, 0, 0, 1);
    plain.activate();
    plain.setUniformMat4("model", glm::mat4(1.0f));
    plain.setUniformVec3("tint", glm::vec3(1.0f));
    plain.setUniformFloat("brightness", 1.0f);
    plain.setUniformBool("enabled", true);
    model.draw(plain);
    return litPixels(target.readPixels());
}

} // namespace

using ModelTest = GlTest;

// A two-mesh model loads silently, each mesh owns a vertex array and buffers of exactly the
// expected byte sizes, and drawing it lights pixels without a GL error.
TEST_F(ModelTest, TwoMeshesUploadAndDraw) {
    const Loaded loaded = loadModel(kModels + "two_meshes.obj");
    EXPECT_EQ(loaded.out, "");
    const Model& model = loaded.model;
    ASSERT_EQ(model.meshes.size(), 2u);
    EXPECT_EQ(model.directory + "/", kModels);
    for (const Mesh& mesh : model.meshes) {
        EXPECT_NE(mesh.getVertexArray(), 0u);
        GLint bytes = 0;
        glBindBuffer(GL_ARRAY_BUFFER, mesh.getVertexBuffer());
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
        // 88 bytes per vertex: 3+3+2+3+3 floats (56 bytes), 4 ints (16) and 4 floats (16), the
        // same stride the layout test reads back.
        EXPECT_EQ(bytes, static_cast<GLint>(mesh.vertices.size() * 88));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.getIndexBuffer());
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
        // Indices are 32-bit, 4 bytes each, so 36 indices would take 144 bytes.
        EXPECT_EQ(bytes, static_cast<GLint>(mesh.indices.size() * 4));
    }
    EXPECT_GT(drawnPixels(model), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Reads back each attribute's state from the first mesh's vertex array and compares it with the
// 88-byte vertex layout.
TEST_F(ModelTest, VertexArrayDescribesTheVertexLayout) {
    const Loaded loaded = loadModel(kModels + "two_meshes.obj");
    ASSERT_FALSE(loaded.model.meshes.empty());
    const Mesh& mesh = loaded.model.meshes[0];
    struct Attribute {
        GLuint location;
        GLint components;
        GLenum type;
        bool integer;
        std::size_t offset;
    };
    // Offsets are running byte sums: 0, +12 = 12, +12 = 24, +8 = 32, +12 = 44, +12 = 56 for the
    // four ints, +16 = 72 for the last four floats, and 72 + 16 = 88, the stride.
    const Attribute attributes[] = {
        {0, 3, GL_FLOAT, false, 0},  {1, 3, GL_FLOAT, false, 12}, {2, 2, GL_FLOAT, false, 24},
        {3, 3, GL_FLOAT, false, 32}, {4, 3, GL_FLOAT, false, 44}, {5, 4, GL_INT, true, 56},
        {6, 4, GL_FLOAT, false, 72},
    };
    glBindVertexArray(mesh.getVertexArray());
    for (const Attribute& a : attributes) {
        SCOPED_TRACE(testing::Message() << "location " << a.location);
        GLint value = 0;
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
        EXPECT_EQ(value, GL_TRUE);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &value);
        EXPECT_EQ(value, a.components);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
        EXPECT_EQ(static_cast<GLenum>(value), a.type);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &value);
        // Location 5 must be an integer attribute so its four ints reach the shader unconverted;
        // every other location is plain float.
        EXPECT_EQ(value != 0, a.integer);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &value);
        EXPECT_EQ(value, GL_FALSE);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &value);
        EXPECT_EQ(value, 88);
        glGetVertexAttribiv(a.location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &value);
        EXPECT_EQ(static_cast<GLuint>(value), mesh.getVertexBuffer());
        void* pointer = nullptr;
        glGetVertexAttribPointerv(a.location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        // With an array buffer bound, the attribute pointer holds a byte offset into it, so it is
        // compared as a number.
        EXPECT_EQ(reinterpret_cast<std::size_t>(pointer), a.offset);
    }
    GLint elementBuffer = 0;
    // The element buffer binding is part of vertex-array state, so reading it while the mesh's
    // array is bound shows the mesh recorded its own index buffer there.
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    EXPECT_EQ(static_cast<GLuint>(elementBuffer), mesh.getIndexBuffer());
    glBindVertexArray(0);
}

// The material names shared.png as diffuse and as specular map: one load, and the second use keeps
// the type it was first loaded under, so it feeds "texture_diffuse2" and no specular sampler is set.
TEST_F(ModelTest, SharedImageLoadsOnceAndKeepsItsFirstType) {
    TempDir dir;
    writeSharedImageModel(dir, true);
    const Loaded loaded = loadModel((dir.path() / "shared_image.obj").string());
    EXPECT_EQ(loaded.out, "");
    const Model& model = loaded.model;
    ASSERT_EQ(model.meshes.size(), 1u);
    // Three distinct images and three cache entries, though the mesh lists four textures.
    ASSERT_EQ(model.getLoadedTextures().size(), 3u);
    const std::vector<MeshTexture>& textures = model.meshes[0].textures;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"texture_diffuse", "shared.png"},
        {"texture_diffuse", "shared.png"},
        {"texture_normal", "bump.png"},
        {"texture_height", "ambient.png"},
    };
    ASSERT_EQ(textures.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(textures[i].type, expected[i].first) << i;
        EXPECT_EQ(textures[i].path, expected[i].second) << i;
        EXPECT_NE(textures[i].id, 0u) << i;
    }
    // Both diffuse entries use one GL texture, so shared.png was uploaded once.
    EXPECT_EQ(textures[0].id, textures[1].id);
    EXPECT_EQ(textures[0].id, model.getLoadedTextures()[0].id);

    const ShaderProgram samplers((kShaders + "plain.vert").c_str(), (kShaders + "samplers.frag").c_str());
    const GLuint program = samplers.getHandle();
    samplers.activate();
    // The caller's own sampler settings, which the mesh must only replace for the textures it has.
    for (const char* name :
         {"texture_diffuse1", "texture_diffuse2", "texture_specular1", "texture_normal1", "texture_height1"})
        samplers.setUniformInt(name, 7);
    // Unit 5 is made active before the draw so the check below shows the draw itself leaves unit 0
    // active.
    glActiveTexture(GL_TEXTURE5);
    model.draw(samplers);

    // Texture i goes to unit i, and its sampler is its type plus a per-type count starting at 1:
    // diffuse1 gets 0, diffuse2 gets 1, normal1 gets 2, height1 gets 3, and specular1 keeps the
    // caller's 7.
    EXPECT_EQ(uniformInt(program, "texture_diffuse1"), 0);
    EXPECT_EQ(uniformInt(program, "texture_diffuse2"), 1);
    EXPECT_EQ(uniformInt(program, "texture_normal1"), 2);
    EXPECT_EQ(uniformInt(program, "texture_height1"), 3);
    EXPECT_EQ(uniformInt(program, "texture_specular1"), 7);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    // Unit i must hold the id of textures[i], in the mesh's own order.
    for (GLuint unit = 0; unit < textures.size(); ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), textures[unit].id) << "unit " << unit;
    }
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// With no image files present, each of the three paths is reported once although shared.png is
// named twice, and all three still enter the cache, so a failed path is not retried within one
// model.
TEST_F(ModelTest, MissingImageIsReportedOncePerModelAndPath) {
    TempDir dir;
    writeSharedImageModel(dir, false);
    const Loaded loaded = loadModel((dir.path() / "shared_image.obj").string());
    EXPECT_EQ(loaded.out, "Texture failed to load at path: shared.png\n"
                          "Texture failed to load at path: bump.png\n"
                          "Texture failed to load at path: ambient.png\n");
    EXPECT_EQ(loaded.model.getLoadedTextures().size(), 3u);

    // A second model has its own cache and reports again.
    const Loaded again = loadModel((dir.path() / "shared_image.obj").string());
    EXPECT_EQ(again.out, loaded.out);
}

// Without a '/' the whole model path is taken as its folder, so its images are looked for under
// "shared_image.obj/" and fail, even though they lie next to the model.
TEST_F(ModelTest, PathWithoutSlashUsesWholePathAsFolder) {
    // The images are present, so the three failures come only from the folder the loader derives
    // from the path.
    TempDir dir;
    writeSharedImageModel(dir, true);
    const WorkingDirectory inDir(dir.path());
    const Loaded loaded = loadModel("shared_image.obj");
    EXPECT_EQ(loaded.model.directory, "shared_image.obj");
    ASSERT_EQ(loaded.model.meshes.size(), 1u);
    EXPECT_EQ(loaded.out, "Texture failed to load at path: shared.png\n"
                          "Texture failed to load at path: bump.png\n"
                          "Texture failed to load at path: ambient.png\n");
}

// Two failing loads, a file that does not exist and an OBJ whose face names vertex 9 when only two
// exist: each must print one line with the importer's prefix, load no meshes, draw nothing and
// leave no GL error.
TEST_F(ModelTest, UnreadableModelPrintsAssimpLineAndDrawsNothing) {
    TempDir dir;
    dir.write("broken.obj", "v 0 0 0\nv 1 0 0\nf 1 2 9\n");
    const std::string cases[] = {kModels + "no_such_model.obj", (dir.path() / "broken.obj").string()};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        const Loaded loaded = loadModel(path);
        EXPECT_EQ(loaded.out.rfind("ERROR::ASSIMP:: ", 0), 0u) << loaded.out;
        // Longer than the prefix plus the newline, so the importer's message after the prefix is
        // not empty.
        EXPECT_GT(loaded.out.size(), std::string("ERROR::ASSIMP:: \n").size());
        EXPECT_EQ(occurrences(loaded.out, "\n"), 1u);
        EXPECT_EQ(loaded.out.back(), '\n');
        EXPECT_TRUE(loaded.model.meshes.empty());
        EXPECT_EQ(drawnPixels(loaded.model), 0u);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Meshes built straight from vertex and index lists with no textures, where either list or both is
// empty: drawing must light nothing in an 8x8 target and raise no GL error.
TEST_F(ModelTest, MeshWithoutVerticesOrIndicesDrawsNothing) {
    struct Case {
        const char* name;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"indices without vertices", {}, {0, 1, 2}},
        {"vertices without indices", {Vertex{}, Vertex{}, Vertex{}}, {}},
    };
    const ShaderProgram plain((kShaders + "plain.vert").c_str(), (kShaders + "plain.frag").c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh mesh(c.vertices, c.indices, {});
        OffscreenTarget target(8, 8);
        target.clear(0, 0, 0, 1);
        plain.activate();
        mesh.draw(plain);
        EXPECT_EQ(litPixels(target.readPixels()), 0u);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Assimp's own spider, written by someone else: 19 groups using four textured materials whose image
// paths use Windows separators (".\SpiderTex.jpg"), kept as written and so not found here.
TEST_F(ModelTest, ThirdPartySpiderLoadsEachMissingImageOnce) {
    // A system model outside the test data, so the test skips itself when the file is not there.
    const std::string path = "/usr/share/assimp/models/OBJ/spider.obj";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is missing: install the assimp-testmodels package";
    const Loaded loaded = loadModel(path);
    EXPECT_EQ(loaded.model.meshes.size(), 19u);
    EXPECT_EQ(loaded.model.getLoadedTextures().size(), 4u);
    // Four failures for four materials across 19 meshes, each image reported only once.
    EXPECT_EQ(occurrences(loaded.out, "Texture failed to load at path: "), 4u) << loaded.out;
    // The backslash path is printed exactly as the material wrote it.
    EXPECT_EQ(occurrences(loaded.out, "Texture failed to load at path: .\\drkwood2.jpg\n"), 1u) << loaded.out;
    EXPECT_EQ(loaded.out.find("ERROR::ASSIMP"), std::string::npos);
    // The pixel count is not checked; this draw only has to raise no GL error.
    drawnPixels(loaded.model);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
