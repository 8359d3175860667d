/*
 * Bakes the maze's and roof's still light on the CPU. It imports both models and the lightmap,
 * wraps the lightmap and the lava lights in a StaticLight, and lists every mesh as an atlas source
 * with its placement and sample spacing. LightAtlas::bake then samples the light over a lattice
 * anchored at the lightmap's first texel centre. Read failures produce empty meshes or an empty
 * lightmap rather than errors. mazeMeshes records where the maze's meshes end and the roof's
 * begin.
 */
#include "scene/StaticSurfacesBake.h"

#include "framework/AssetLocator.h"
#include "framework/DDSImage.h"
#include "framework/S3tcDecoder.h"
#include "game/LevelLayout.h"
#include "render/ModelImporter.h"
#include "render/StaticLight.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

// The lightmap's top level decoded as the driver decodes it (RGBA8, row 0 first), or nothing.
std::vector<std::uint8_t> lightmapTexels(const std::string& path, int& width, int& height) {
    // A missing file gives no bytes; the parse error is not checked, and a failed decode shows up
    // as empty texels.
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    DDSError error = DDSError::None;
    const DDSImage image = DDSImage::parse(bytes.data(), bytes.size(), error);
    std::vector<std::uint8_t> texels =
        decodeS3tc(image.format, image.width, image.height, image.image_data.data(), image.image_data.size());
    // An empty result reports a size of 0 x 0, so StaticLight gets a consistent empty image.
    width = texels.empty() ? 0 : image.width;
    height = texels.empty() ? 0 : image.height;
    return texels;
}

std::vector<ImportedMesh> imported(const std::string& path) {
    std::vector<ImportedMesh> meshes;
    std::string error;
    // The error text is discarded; whatever meshes were imported, possibly none, are returned.
    ModelImporter::importScene(path, meshes, error);
    return meshes;
}

} // namespace

StaticSurfacesBake StaticSurfacesBake::bake(const std::vector<PointLight>& lights) {
    const AssetLocator assets = AssetLocator::forThisProgram();
    const std::vector<ImportedMesh> maze = imported(assets.filePath("assets/objects/maze.obj"));
    const std::vector<ImportedMesh> roof = imported(assets.filePath("assets/objects/roof_maze.obj"));
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> lightmap =
        lightmapTexels(assets.filePath("assets/textures/lightmap.dds"), width, height);
    // The decoded texels are moved into the StaticLight, not copied.
    const StaticLight light(std::move(lightmap), width, height, lights);

    std::vector<LightAtlas::Source> sources;
    // Sources point into the local maze and roof vectors, which live until the atlas bake returns.
    // The maze goes first, so the first mazeMeshes atlas meshes are the maze's.
    for (const ImportedMesh& mesh : maze)
        sources.push_back({&mesh.vertices, &mesh.indices, glm::mat4(1.0f), kMazeSpacing});
    for (const ImportedMesh& mesh : roof)
        sources.push_back({&mesh.vertices, &mesh.indices, roofModelMatrix(), kRoofSpacing});
    // The lattice's points lie on the lightmap's texel centres: it spans world x and z from -32 to
    // 32 m, one texel every kMazeSpacing.x.
    const float half = 0.5f * kMazeSpacing.x;
    StaticSurfacesBake baked;
    baked.atlas = LightAtlas::bake(sources, glm::vec3(-32.0f + half, 0.0f, -32.0f + half), 1024,
                                   [&light](const glm::vec3& p, const glm::vec3& n) { return light(p, n); });
    // This is the count of maze meshes actually imported, which is 0 if maze.obj could not be
    // read.
    baked.mazeMeshes = maze.size();
    return baked;
}
