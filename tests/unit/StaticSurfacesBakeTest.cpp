// The software path's still light, baked from the game's own files.

#include "scene/StaticSurfacesBake.h"
#include "framework/AssetLocator.h"
#include "framework/DDSImage.h"
#include "framework/S3tcDecoder.h"
#include "render/ModelImporter.h"
#include "render/StaticLight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const std::vector<PointLight> kLights = {{{1.0f, 0.5f, 0.1f}, {-6.9f, 1.0f, 6.0f}, {1.0f, 0.2f, 0.05f}}};

std::size_t indexCount(const std::string& model) {
    std::vector<ImportedMesh> meshes;
    std::string error;
    EXPECT_TRUE(ModelImporter::importScene(AssetLocator::forThisProgram().filePath(model), meshes, error))
        << error;
    std::size_t count = 0;
    for (const ImportedMesh& mesh : meshes)
        count += mesh.indices.size();
    return count;
}

// The atlas filtered between the four texels nearest to texture coordinates `uv`.
glm::vec3 filtered(const LightAtlas& atlas, const glm::vec2& uv) {
    const glm::vec2 t = uv * glm::vec2(atlas.width, atlas.height) - 0.5f;
    const glm::ivec2 base(glm::floor(t));
    const glm::vec2 f = t - glm::floor(t);
    const auto at = [&](int x, int y) { return atlas.at(x, y); };
    return glm::mix(glm::mix(at(base.x, base.y), at(base.x + 1, base.y), f.x),
                    glm::mix(at(base.x, base.y + 1), at(base.x + 1, base.y + 1), f.x), f.y);
}

} // namespace

// Every triangle of the maze and the roof comes back with atlas coordinates, and the atlas holds the
// light StaticLight gives there, with the lightmap decoded from its file.
TEST(StaticSurfacesBake, BakesEveryTriangleOfTheMazeAndTheRoofWithTheirLight) {
    const StaticSurfacesBake baked = StaticSurfacesBake::bake(kLights);
    const LightAtlas& atlas = baked.atlas;
    ASSERT_EQ(baked.mazeMeshes, 2u);
    ASSERT_EQ(atlas.meshes.size(), 3u);
    EXPECT_EQ(atlas.meshes[0].indices.size() + atlas.meshes[1].indices.size(),
              indexCount("assets/objects/maze.obj"));
    EXPECT_EQ(atlas.meshes[2].indices.size(), indexCount("assets/objects/roof_maze.obj"));

    const DDSImage image = loadDDS(AssetLocator::forThisProgram().filePath("assets/textures/lightmap.dds"));
    ASSERT_FALSE(image.empty());
    const StaticLight light(
        decodeS3tc(image.format, image.width, image.height, image.image_data.data(), image.image_data.size()),
        image.width, image.height, kLights);
    // At every maze vertex the atlas holds the light, to the precision of its texels.
    int checked = 0;
    for (std::size_t m = 0; m < baked.mazeMeshes; ++m)
        for (const LightAtlas::LitVertex& vertex : atlas.meshes[m].vertices) {
            const glm::vec3 stored = filtered(atlas, vertex.lightCoords);
            const glm::vec3 expected = light(vertex.position, vertex.normal);
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(stored[c], expected[c], 0.01f * expected[c] + 0.002f)
                    << "at " << vertex.position.x << ", " << vertex.position.y << ", " << vertex.position.z;
            ++checked;
        }
    EXPECT_GT(checked, 1000);
}
