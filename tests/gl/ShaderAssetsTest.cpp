// The game's shader files build on a real OpenGL 4.3 core context, expose the uniforms and vertex
// inputs the game feeds them, and draw what a player should see for the key cases.

#include "render/LightAtlas.h"
#include "render/LightAtlasTexture.h"
#include "render/LightVolume.h"
#include "render/LightVolumeTexture.h"
#include "render/LitMesh.h"
#include "render/PointLightUniforms.h"
#include "render/ShaderProgram.h"
#include "render/StaticLight.h"

#include "../support/FileContents.h"
#include "../support/GlTestContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <map>
#include <string>
#include <vector>

// The game opens its shaders relative to its working directory, three levels below the project root.
static const std::string shaderDir = "../../../assets/shaders/";

// Compiles and links one vertex/fragment pair; on failure returns 0 and fills `log`.
static GLuint buildProgram(const std::string& name, std::string& log) {
    const GLenum stages[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    const std::string files[2] = {shaderDir + name + ".vert", shaderDir + name + ".frag"};
    GLuint program = glCreateProgram();
    std::vector<GLuint> attached;
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        const std::string source = readTextFile(files[i]);
        if (source.empty()) {
            log += "cannot read " + files[i] + "\n";
            ok = false;
            continue;
        }
        GLuint shader = glCreateShader(stages[i]);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        GLint status = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
        if (!status) {
            char buffer[4096] = {};
            glGetShaderInfoLog(shader, sizeof(buffer) - 1, nullptr, buffer);
            log += files[i] + ":\n" + buffer;
            ok = false;
        }
        glAttachShader(program, shader);
        attached.push_back(shader);
    }
    if (ok) {
        glLinkProgram(program);
        GLint status = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        if (!status) {
            char buffer[4096] = {};
            glGetProgramInfoLog(program, sizeof(buffer) - 1, nullptr, buffer);
            log += "link " + name + ":\n" + buffer;
            ok = false;
        }
    }
    for (GLuint shader : attached) {
        glDetachShader(program, shader);
        glDeleteShader(shader);
    }
    if (!ok) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

static std::vector<std::string> lightUniforms(int count) {
    std::vector<std::string> names = {"numLights"};
    for (int i = 0; i < count; ++i) {
        for (const char* prefix : {"pointL_color[", "pointL_position[", "pointL_attenuation["}) {
            names.push_back(prefix + std::to_string(i) + "]");
        }
    }
    return names;
}

struct ProgramContract {
    std::string name;
    // Uniforms the game sets that the program must actually read (active after linking).
    std::vector<std::string> uniforms;
    // Every active vertex input: location -> GL type. Nothing else may be read.
    std::map<GLint, GLenum> inputs;
};

void PrintTo(const ProgramContract& contract, std::ostream* os) {
    *os << contract.name;
}

static std::vector<ProgramContract> contracts() {
    std::vector<std::string> model = {
        "model",           "view",       "projection",  "texture_diffuse1", "lightmapTexture", "videoTexture",
        "useVideoTexture", "brightness", "draw_normals"};
    std::vector<std::string> lava = {"model", "view",        "projection", "texture_diffuse1",
                                     "time",  "draw_normals"};
    // The scene sends one light per lava pool: seven.
    for (const std::string& n : lightUniforms(7)) {
        model.push_back(n);
        lava.push_back(n);
    }
    return {
        {"modelLoading", model, {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC3}, {2, GL_FLOAT_VEC2}}},
        {"lava", lava, {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC3}}},
        {"particle",
         {"particleOrigin", "view", "projection"},
         {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC3}, {2, GL_FLOAT_VEC4}}},
        {"hud", {"texture_diffuse1"}, {{0, GL_FLOAT_VEC2}, {1, GL_FLOAT_VEC2}}},
        {"bakedLight",
         {"model", "view", "projection", "draw_normals", "texture_diffuse1", "lightmapTexture", "lightVolume",
          "lightVolumeOrigin", "lightVolumeSpacing", "lightVolumeSamples", "lightVolumeScale"},
         {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC3}, {2, GL_FLOAT_VEC2}}},
        {"screen",
         {"model", "view", "projection", "draw_normals", "brightness", "videoTexture"},
         {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC3}, {2, GL_FLOAT_VEC2}}},
        {"player",
         {"modelMatrix", "normalMatrix", "materialCoefficients", "specularAlpha"},
         {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC3}}},
    };
}

class ShaderContractTest : public GlTest, public ::testing::WithParamInterface<ProgramContract> {};

TEST_P(ShaderContractTest, BuildsAndReadsWhatTheGameSends) {
    const ProgramContract& contract = GetParam();
    std::string log;
    const GLuint program = buildProgram(contract.name, log);
    ASSERT_NE(program, 0u) << log;

    for (const std::string& uniform : contract.uniforms) {
        EXPECT_NE(glGetUniformLocation(program, uniform.c_str()), -1)
            << contract.name << " does not use \"" << uniform << "\"";
    }

    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    std::map<GLint, GLenum> inputs;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(program, static_cast<GLuint>(i), sizeof(name) - 1, nullptr, &size, &type, name);
        inputs[glGetAttribLocation(program, name)] = type;
    }
    EXPECT_EQ(inputs, contract.inputs) << contract.name << ": vertex inputs differ from the buffers' layout";
    glDeleteProgram(program);
}

INSTANTIATE_TEST_SUITE_P(GameShaders, ShaderContractTest, ::testing::ValuesIn(contracts()),
                         [](const ::testing::TestParamInfo<ProgramContract>& info) {
                             return info.param.name;
                         });

// One of the game's programs built as the game builds it, with `defines` in both stages.
static ShaderProgram assetProgram(const std::string& name, const std::string& defines = "") {
    return ShaderProgram((shaderDir + name + ".vert").c_str(), (shaderDir + name + ".frag").c_str(), defines);
}

static bool isSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_3D;
}

using SoftwarePathShadersTest = GlTest;

// A software rasterizer (llvmpipe) loads a fragment shader's uniforms lane by lane, dozens of
// instructions per value and pixel group, so the programs of the software path hand every value on
// from the vertex stage and their fragment stages read samplers only.
TEST_F(SoftwarePathShadersTest, FragmentStagesReadNothingButSamplers) {
    const std::pair<const char*, const char*> programs[] = {{"bakedLight", ""},
                                                            {"bakedLight", "#define LIGHT_ATLAS\n"},
                                                            {"screen", ""},
                                                            {"lava", "#define LIGHT_VOLUME\n"}};
    for (const auto& [name, defines] : programs) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStdout();
        const ShaderProgram program = assetProgram(name, defines);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        GLint linked = GL_FALSE;
        glGetProgramiv(program.getHandle(), GL_LINK_STATUS, &linked);
        ASSERT_EQ(linked, GL_TRUE);
        GLint count = 0;
        glGetProgramInterfaceiv(program.getHandle(), GL_UNIFORM, GL_ACTIVE_RESOURCES, &count);
        for (GLint i = 0; i < count; ++i) {
            const GLenum properties[2] = {GL_TYPE, GL_REFERENCED_BY_FRAGMENT_SHADER};
            GLint values[2] = {};
            glGetProgramResourceiv(program.getHandle(), GL_UNIFORM, static_cast<GLuint>(i), 2, properties, 2,
                                   nullptr, values);
            char uniform[256] = {};
            glGetProgramResourceName(program.getHandle(), GL_UNIFORM, static_cast<GLuint>(i), sizeof(uniform),
                                     nullptr, uniform);
            if (values[1]) {
                EXPECT_TRUE(isSampler(static_cast<GLenum>(values[0]))) << uniform << " is read per fragment";
            }
        }
    }
}

// Draws into an offscreen colour buffer and reads the middle pixel back.
class ShaderLooksTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenTextures(1, &target);
        glBindTexture(GL_TEXTURE_2D, target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, size, size);

        // A 2 x 2 m square in the plane z = 0 facing +z, as the model files' vertices are laid out:
        // position, normal, texture coordinates (the game's stride differs; the inputs are the same).
        const float quad[] = {-1, -1, 0, 0, 0, 1, 0, 0, 1, -1, 0, 0, 0, 1, 1, 0, 1,  1, 0, 0, 0, 1, 1, 1,
                              -1, -1, 0, 0, 0, 1, 0, 0, 1, 1,  0, 0, 0, 1, 1, 1, -1, 1, 0, 0, 0, 1, 0, 1};
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    }

    void TearDown() override {
        for (GLuint t : textures) {
            glDeleteTextures(1, &t);
        }
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteTextures(1, &target);
        glDeleteFramebuffers(1, &framebuffer);
    }

    // A 1 x 1 texture of one colour on `unit`.
    void solidTexture(unsigned unit, glm::u8vec3 rgb) {
        GLuint t = 0;
        glGenTextures(1, &t);
        textures.push_back(t);
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, &rgb[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glActiveTexture(GL_TEXTURE0);
    }

    // The camera 3 m in front of the square, looking at it; the square fills the middle of the view.
    void setCamera(GLuint program) {
        const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 3), glm::vec3(0), glm::vec3(0, 1, 0));
        const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
        const glm::mat4 model(1.0f);
        glUniformMatrix4fv(glGetUniformLocation(program, "view"), 1, GL_FALSE, glm::value_ptr(view));
        glUniformMatrix4fv(glGetUniformLocation(program, "projection"), 1, GL_FALSE,
                           glm::value_ptr(projection));
        glUniformMatrix4fv(glGetUniformLocation(program, "model"), 1, GL_FALSE, glm::value_ptr(model));
    }

    glm::ivec3 drawAndReadCentre() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        unsigned char pixel[4] = {};
        glReadPixels(size / 2, size / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2]};
    }

    // Dark stone (60 grey on unit 0) under a lightmap of one colour (unit 1) and `lights`, drawn by the
    // reference path's program (the one a graphics card draws with): the colour at the centre. The
    // textures stay bound.
    glm::ivec3 referenceStoneCentre(glm::u8vec3 lightmap, const std::vector<PointLight>& lights) {
        solidTexture(0, {60, 60, 60});
        solidTexture(1, lightmap);
        ShaderProgram reference = assetProgram("modelLoading");
        reference.activate();
        setCamera(reference.getHandle());
        reference.setUniformInt("texture_diffuse1", 0);
        reference.setUniformInt("lightmapTexture", 1);
        setPointLights(reference, lights);
        return drawAndReadCentre();
    }

    static constexpr int size = 32;
    GLuint framebuffer = 0;
    GLuint target = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    std::vector<GLuint> textures;
};

TEST_F(ShaderLooksTest, ModelsAreLitBeforeTheTvFirstSetsBrightness) {
    std::string log;
    const GLuint program = buildProgram("modelLoading", log);
    ASSERT_NE(program, 0u) << log;
    glUseProgram(program);
    setCamera(program);
    // Grey stone on open floor: the lightmap reads 1.0, no lights, "brightness" never set (0).
    solidTexture(0, {128, 128, 128});
    solidTexture(1, {255, 255, 255});
    glUniform1i(glGetUniformLocation(program, "texture_diffuse1"), 0);
    glUniform1i(glGetUniformLocation(program, "lightmapTexture"), 1);
    const glm::ivec3 lit = drawAndReadCentre();
    EXPECT_GT(lit.r, 110) << "a surface on open floor must not be dark before the TV's first draw";
    EXPECT_NEAR(lit.r, lit.g, 12);

    // The same surface in a corner of the lightmap is darker: the baked light really drives it.
    solidTexture(1, {40, 40, 40});
    const glm::ivec3 shaded = drawAndReadCentre();
    EXPECT_LT(shaded.r, lit.r - 50);
    glDeleteProgram(program);
}

TEST_F(ShaderLooksTest, TvShowsTheVideoFrameAtItsOwnColoursWithBrightnessTwo) {
    std::string log;
    const GLuint program = buildProgram("modelLoading", log);
    ASSERT_NE(program, 0u) << log;
    glUseProgram(program);
    setCamera(program);
    solidTexture(0, {200, 60, 20});
    solidTexture(1, {10, 10, 10}); // a dark spot must not dim a screen
    glUniform1i(glGetUniformLocation(program, "texture_diffuse1"), 0);
    glUniform1i(glGetUniformLocation(program, "videoTexture"), 0);
    glUniform1i(glGetUniformLocation(program, "lightmapTexture"), 1);
    glUniform1i(glGetUniformLocation(program, "useVideoTexture"), 1);
    glUniform1f(glGetUniformLocation(program, "brightness"), 2.0f);
    const glm::ivec3 screen = drawAndReadCentre();
    EXPECT_NEAR(screen.r, 200, 4);
    EXPECT_NEAR(screen.g, 60, 4);
    EXPECT_NEAR(screen.b, 20, 4);
    glDeleteProgram(program);
}

TEST_F(ShaderLooksTest, LavaLightWarmsNearbySurfacesAndFadesWithDistance) {
    std::string log;
    const GLuint program = buildProgram("modelLoading", log);
    ASSERT_NE(program, 0u) << log;
    glUseProgram(program);
    setCamera(program);
    solidTexture(0, {160, 160, 160});
    solidTexture(1, {0, 0, 0});
    glUniform1i(glGetUniformLocation(program, "texture_diffuse1"), 0);
    glUniform1i(glGetUniformLocation(program, "lightmapTexture"), 1);
    glUniform1i(glGetUniformLocation(program, "numLights"), 1);
    glUniform3f(glGetUniformLocation(program, "pointL_color[0]"), 1.0f, 0.5f, 0.1f);
    glUniform3f(glGetUniformLocation(program, "pointL_attenuation[0]"), 1.0f, 0.2f, 0.05f);

    glUniform3f(glGetUniformLocation(program, "pointL_position[0]"), 0.0f, 0.0f, 1.0f);
    const glm::ivec3 near = drawAndReadCentre();
    glUniform3f(glGetUniformLocation(program, "pointL_position[0]"), 0.0f, 0.0f, 8.0f);
    const glm::ivec3 far = drawAndReadCentre();
    glUniform1i(glGetUniformLocation(program, "numLights"), 0);
    const glm::ivec3 none = drawAndReadCentre();

    EXPECT_GT(near.r, near.g);
    EXPECT_GT(near.g, near.b) << "the light's orange colour must show";
    EXPECT_GT(near.r, far.r + 30) << "attenuation must weaken the light with distance";
    EXPECT_GT(far.r, none.r);
    glDeleteProgram(program);
}

TEST_F(ShaderLooksTest, DrawNormalsShowsTheNormalAsColour) {
    for (const char* name : {"modelLoading", "lava"}) {
        std::string log;
        const GLuint program = buildProgram(name, log);
        ASSERT_NE(program, 0u) << log;
        glUseProgram(program);
        setCamera(program);
        solidTexture(0, {255, 0, 0});
        glUniform1i(glGetUniformLocation(program, "draw_normals"), 1);
        const glm::ivec3 colour = drawAndReadCentre();
        // Normal (0, 0, 1) maps to (0.5, 0.5, 1).
        EXPECT_NEAR(colour.r, 128, 3) << name;
        EXPECT_NEAR(colour.g, 128, 3) << name;
        EXPECT_EQ(colour.b, 255) << name;
        glDeleteProgram(program);
    }
}

TEST_F(ShaderLooksTest, LavaMovesWithTime) {
    std::string log;
    const GLuint program = buildProgram("lava", log);
    ASSERT_NE(program, 0u) << log;
    glUseProgram(program);
    setCamera(program);
    // A texture with detail everywhere, so any flow changes the picture.
    std::vector<unsigned char> stripes(64 * 64 * 3);
    for (int i = 0; i < 64 * 64; ++i) {
        const unsigned char value = ((i % 64) / 4 + (i / 64) / 4) % 2 ? 255 : 30;
        stripes[i * 3] = value;
        stripes[i * 3 + 1] = static_cast<unsigned char>(value / 2);
        stripes[i * 3 + 2] = 0;
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    textures.push_back(t);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 64, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, stripes.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glUniform1i(glGetUniformLocation(program, "texture_diffuse1"), 0);

    auto frame = [&](float time) {
        glUniform1f(glGetUniformLocation(program, "time"), time);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        std::vector<unsigned char> pixels(size * size * 4);
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const std::vector<unsigned char> start = frame(0.0f);
    const std::vector<unsigned char> later = frame(1.5f);
    long difference = 0;
    for (std::size_t i = 0; i < start.size(); ++i) {
        difference += std::abs(static_cast<int>(start[i]) - static_cast<int>(later[i]));
    }
    EXPECT_GT(difference / static_cast<long>(size * size), 20) << "the lava looks the same after 1.5 s";
    glDeleteProgram(program);
}

// The software path's surfaces program lights dark stone as the reference path's program does: the
// lightmap, the lamp and a lava light's diffuse share, here read from a light volume built around the
// square. (The reference program adds the light's highlight too, a fraction of a level on stone this
// dark.)
TEST_F(ShaderLooksTest, SoftwareSurfacesAreLitAsTheReferencePathProgramLightsThem) {
    const std::vector<std::vector<PointLight>> cases = {
        {}, {{{1.0f, 0.5f, 0.1f}, {0.5f, 0.5f, 1.0f}, {1.0f, 0.2f, 0.05f}}}};
    for (const std::vector<PointLight>& lights : cases) {
        SCOPED_TRACE(lights.size());
        const glm::ivec3 expected = referenceStoneCentre({200, 180, 150}, lights);

        const ShaderProgram software = assetProgram("bakedLight");
        software.activate();
        setCamera(software.getHandle());
        software.setUniformInt("texture_diffuse1", 0);
        software.setUniformInt("lightmapTexture", 1);
        const LightVolumeTexture volume(
            LightVolume::build(lights, {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}, 0.25f));
        volume.use(software, 2);
        const glm::ivec3 drawn = drawAndReadCentre();
        glActiveTexture(GL_TEXTURE0);

        EXPECT_GT(expected.r, 20);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(drawn[c], expected[c], 1) << "channel " << c;
    }
}

// The TV on the software path shows the frame as the reference path's program shows it.
TEST_F(ShaderLooksTest, SoftwareScreenShowsTheFrameAsTheReferencePathProgram) {
    solidTexture(0, {200, 60, 20});
    for (const char* name : {"modelLoading", "screen"}) {
        SCOPED_TRACE(name);
        const ShaderProgram program = assetProgram(name);
        program.activate();
        setCamera(program.getHandle());
        program.setUniformInt("videoTexture", 0);
        program.setUniformBool("useVideoTexture", true);
        program.setUniformFloat("brightness", 2.0f);
        EXPECT_EQ(drawAndReadCentre(), glm::ivec3(200, 60, 20));
    }
}

// The maze's program on the software path lights dark stone from the light atlas as the reference
// path's program lights it from the lightmap and the lava light, here for the square baked on its own.
TEST_F(ShaderLooksTest, SoftwareStaticSurfacesAreLitAsTheReferencePathProgramLightsThem) {
    const std::vector<std::vector<PointLight>> cases = {
        {}, {{{1.0f, 0.5f, 0.1f}, {0.5f, 0.5f, 1.0f}, {1.0f, 0.2f, 0.05f}}}};
    const glm::u8vec3 lightmap(200, 180, 150);
    for (const std::vector<PointLight>& lights : cases) {
        SCOPED_TRACE(lights.size());
        const glm::ivec3 expected = referenceStoneCentre(lightmap, lights);

        // The fixture's square as a mesh: two triangles facing +z.
        std::vector<Vertex> square(4);
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            square[k].position = glm::vec3(corners[k], 0.0f);
            square[k].normal = {0, 0, 1};
            square[k].texCoords = (corners[k] + 1.0f) * 0.5f;
        }
        const std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3};
        const StaticLight still({lightmap.r, lightmap.g, lightmap.b, 255}, 1, 1, lights);
        const LightAtlas baked =
            LightAtlas::bake({{&square, &indices, glm::mat4(1.0f), glm::vec3(0.125f)}}, glm::vec3(0.0f), 64,
                             [&still](const glm::vec3& p, const glm::vec3& n) { return still(p, n); });
        const LightAtlasTexture atlas(baked);
        const LitMesh mesh(baked.meshes[0]);
        const ShaderProgram software = assetProgram("bakedLight", "#define LIGHT_ATLAS\n");
        software.activate();
        setCamera(software.getHandle());
        software.setUniformInt("texture_diffuse1", 0);
        atlas.use(software, 3);
        glClear(GL_COLOR_BUFFER_BIT);
        mesh.draw();
        unsigned char pixel[4] = {};
        glReadPixels(size / 2, size / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glActiveTexture(GL_TEXTURE0);

        EXPECT_GT(expected.r, 20);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], expected[c], 1) << "channel " << c;
    }
}
