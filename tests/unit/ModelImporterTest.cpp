#include "render/ModelImporter.h"

#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kModels = std::string(VEXA_TEST_DATA_DIR) + "/models/";

struct Import {
    bool ok = false;
    std::vector<ImportedMesh> meshes;
    std::string error;
};

Import importFile(const std::string& path) {
    Import result;
    result.ok = ModelImporter::importScene(path, result.meshes, result.error);
    return result;
}

// Indices address existing vertices, so the GPU never reads past a vertex buffer.
void expectIndicesInRange(const ImportedMesh& mesh) {
    for (std::uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.vertices.size());
}

// The failure names the file and says what Assimp found, on one line.
void expectNamedFailure(const Import& import, const std::string& path) {
    EXPECT_FALSE(import.ok);
    const std::string start = "Cannot import '" + path + "': ";
    EXPECT_EQ(import.error.rfind(start, 0), 0u) << import.error;
    EXPECT_GT(import.error.size(), start.size()) << "without Assimp's text";
    EXPECT_EQ(import.error.find('\n'), std::string::npos) << import.error;
    EXPECT_TRUE(import.meshes.empty());
}

} // namespace

TEST(ModelImporter, MeshesFollowNodeOrderInFileCoordinates) {
    const Import import = importFile(kModels + "two_meshes.obj");
    ASSERT_TRUE(import.ok) << import.error;
    ASSERT_EQ(import.meshes.size(), 2u);

    const ImportedMesh& first = import.meshes[0];
    ASSERT_EQ(first.vertices.size(), 3u);
    EXPECT_EQ(first.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    for (const Vertex& vertex : first.vertices)
        EXPECT_EQ(vertex.position.z, 0.0f);

    // The quad arrives triangulated, still at the file's z = -1.
    const ImportedMesh& second = import.meshes[1];
    EXPECT_EQ(second.indices.size(), 6u);
    expectIndicesInRange(second);
    for (const Vertex& vertex : second.vertices)
        EXPECT_EQ(vertex.position.z, -1.0f);
}

TEST(ModelImporter, MeshWithoutTextureCoordinatesGetsZeroesAndGeneratedNormals) {
    const Import import = importFile(kModels + "two_meshes.obj");
    ASSERT_TRUE(import.ok) << import.error;
    for (const ImportedMesh& mesh : import.meshes) {
        EXPECT_TRUE(mesh.textures.empty());
        for (const Vertex& vertex : mesh.vertices) {
            EXPECT_EQ(vertex.texCoords, glm::vec2(0.0f));
            EXPECT_EQ(vertex.tangent, glm::vec3(0.0f));
            EXPECT_EQ(vertex.bitangent, glm::vec3(0.0f));
            EXPECT_EQ(vertex.boneIds, glm::ivec4(0));
            EXPECT_EQ(vertex.boneWeights, glm::vec4(0.0f));
            // Counter-clockwise in the xy plane: smooth normals point along +z.
            EXPECT_NEAR(vertex.normal.z, 1.0f, 1e-5f);
        }
    }
}

TEST(ModelImporter, TexturedMeshFlipsVAndListsMaterialTexturesByType) {
    const Import import = importFile(kModels + "shared_image.obj");
    ASSERT_TRUE(import.ok) << import.error;
    ASSERT_EQ(import.meshes.size(), 1u);
    const ImportedMesh& mesh = import.meshes[0];
    ASSERT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.vertices[0].texCoords, glm::vec2(0.0f, 0.75f));
    EXPECT_EQ(mesh.vertices[2].texCoords, glm::vec2(0.0f, 0.0f));
    // With texture coordinates the tangent space is filled: u runs along +x here.
    EXPECT_NEAR(glm::length(mesh.vertices[0].tangent), 1.0f, 1e-4f);

    // Order: diffuse, specular, normal (the file's bump map), height (the file's ambient map).
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"texture_diffuse", "shared.png"},
        {"texture_specular", "shared.png"},
        {"texture_normal", "bump.png"},
        {"texture_height", "ambient.png"},
    };
    ASSERT_EQ(mesh.textures.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(mesh.textures[i].type, expected[i].first) << "texture " << i;
        EXPECT_EQ(mesh.textures[i].path, expected[i].second) << "texture " << i;
    }
}

TEST(ModelImporter, UnreadableFilesFailWithAssimpsText) {
    const std::string cases[] = {
        kModels + "no_such_model.obj",
        kModels,                                                        // a folder
        std::string(VEXA_TEST_DATA_DIR) + "/render/shaders/plain.frag", // not a model format
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        expectNamedFailure(importFile(path), path);
    }
}

// A model written by someone else: Assimp's own OBJ test model, shipped by Debian's
// assimp-testmodels package.
TEST(ModelImporter, ImportsThirdPartySpider) {
    const std::string path = "/usr/share/assimp/models/OBJ/spider.obj";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is missing: install the assimp-testmodels package";
    const Import import = importFile(path);
    ASSERT_TRUE(import.ok) << import.error;
    // One mesh per group of the file.
    EXPECT_EQ(import.meshes.size(), 19u);
    for (const ImportedMesh& mesh : import.meshes) {
        EXPECT_FALSE(mesh.vertices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        expectIndicesInRange(mesh);
        ASSERT_EQ(mesh.textures.size(), 1u);
        EXPECT_EQ(mesh.textures[0].type, "texture_diffuse");
    }
    // Material paths stay exactly as written, Windows separators included.
    EXPECT_EQ(import.meshes[0].textures[0].path, ".\\SpiderTex.jpg");
}

// Lines carry texture coordinates but give Assimp no triangles, so it makes no normals or tangents:
// those fields stay zero instead of being read from arrays that don't exist.
TEST(ModelImporter, LinesWithTextureCoordinatesKeepZeroNormalsAndTangents) {
    const Import import = importFile(kModels + "lines_with_uvs.obj");
    ASSERT_TRUE(import.ok) << import.error;
    ASSERT_EQ(import.meshes.size(), 1u);
    const ImportedMesh& mesh = import.meshes[0];
    ASSERT_FALSE(mesh.vertices.empty());
    expectIndicesInRange(mesh);
    EXPECT_EQ(mesh.indices.size() % 2, 0u) << "line segments keep their two indices each";
    bool anyTexCoord = false;
    for (const Vertex& vertex : mesh.vertices) {
        anyTexCoord = anyTexCoord || vertex.texCoords != glm::vec2(0.0f);
        EXPECT_EQ(vertex.normal, glm::vec3(0.0f));
        EXPECT_EQ(vertex.tangent, glm::vec3(0.0f));
        EXPECT_EQ(vertex.bitangent, glm::vec3(0.0f));
    }
    EXPECT_TRUE(anyTexCoord);
}

// Broken model files, as a modified or damaged asset folder might hold them:
// either the import fails with Assimp's text (the model then logs it and stays empty) or every
// index addresses a vertex of its mesh.
TEST(ModelImporter, HostileFilesFailWithTextOrGiveIndicesInRange) {
    struct Case {
        const char* what;
        std::string text;
        bool imports;
    };
    const std::vector<Case> cases = {
        {"empty file", "", false},
        {"face past the vertices", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 99\n", false},
        {"negative index past the start", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 -2 -9\n", false},
        {"cut off inside a face", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2", true},
        {"binary junk", std::string("\x00\xff\x7f\x01v f\x00 3", 9), false},
        {"missing material library", "mtllib nowhere.mtl\nusemtl x\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
         true},
        {"huge coordinates", "v 1e39 -1e39 nan\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("model.obj", c.text).string();
        const Import import = importFile(path);
        EXPECT_EQ(import.ok, c.imports) << import.error;
        if (!import.ok)
            expectNamedFailure(import, path);
        for (const ImportedMesh& mesh : import.meshes)
            expectIndicesInRange(mesh);
    }
}
