/*
 * Bakes the unchanging light on the maze and the roof into a light atlas on the CPU, then builds
 * the GL meshes that draw with it. bake reads both models and the lightmap, wraps them in a
 * StaticLight and feeds every mesh to LightAtlas::bake with its model matrix and sample spacing,
 * noting how many meshes are the maze's. The constructors split the maze's atlas meshes into
 * standing walls and the rest, keep the remaining meshes as the roof, and give the walls' corners
 * to NearestFirst so drawWalls can order them by the eye.
 */
#include "game/StaticSurfaces.h"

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
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    DDSError error = DDSError::None;
    const DDSImage image = DDSImage::parse(bytes.data(), bytes.size(), error);
    std::vector<std::uint8_t> texels =
        decodeS3tc(image.format, image.width, image.height, image.image_data.data(), image.image_data.size());
    // Sizes are reported only when decoding gave texels, so an unreadable file yields a 0 by 0
    // lightmap rather than a size with no data behind it.
    width = texels.empty() ? 0 : image.width;
    height = texels.empty() ? 0 : image.height;
    return texels;
}

std::vector<ImportedMesh> imported(const std::string& path) {
    std::vector<ImportedMesh> meshes;
    std::string error;
    // The error text is dropped: whatever meshes the importer produced, possibly none, are used.
    ModelImporter::importScene(path, meshes, error);
    return meshes;
}

} // namespace

StaticSurfaces::Baked StaticSurfaces::bake(const std::vector<PointLight>& lights) {
    const AssetLocator assets = AssetLocator::forThisProgram();
    const std::vector<ImportedMesh> maze = imported(assets.filePath("assets/objects/maze.obj"));
    const std::vector<ImportedMesh> roof = imported(assets.filePath("assets/objects/roof_maze.obj"));
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> lightmap =
        lightmapTexels(assets.filePath("assets/textures/lightmap.dds"), width, height);
    const StaticLight light(std::move(lightmap), width, height, lights);

    // The sources point into maze and roof, which stay alive until LightAtlas::bake returns. The
    // maze goes first because the constructor takes the first mazeMeshes atlas meshes as the maze.
    std::vector<LightAtlas::Source> sources;
    for (const ImportedMesh& mesh : maze)
        sources.push_back({&mesh.vertices, &mesh.indices, glm::mat4(1.0f), kMazeSpacing});
    for (const ImportedMesh& mesh : roof)
        sources.push_back({&mesh.vertices, &mesh.indices, roofModelMatrix(), kRoofSpacing});
    // The lattice's points lie on the lightmap's texel centres: it spans world x and z from -32 to
    // 32 m, one texel every kMazeSpacing.x.
    const float half = 0.5f * kMazeSpacing.x;
    Baked baked;
    baked.atlas = LightAtlas::bake(sources, glm::vec3(-32.0f + half, 0.0f, -32.0f + half), 1024,
                                   [&light](const glm::vec3& p, const glm::vec3& n) { return light(p, n); });
    baked.mazeMeshes = maze.size();
    return baked;
}

StaticSurfaces::StaticSurfaces(const Baked& baked) : StaticSurfaces(baked.atlas, baked.mazeMeshes) {}

// Delegation lets mazePart run before the members are built, since walls, wallOrder and floors are
// all initialised from its two results.
StaticSurfaces::StaticSurfaces(const LightAtlas& baked, std::size_t mazeMeshes)
    : StaticSurfaces(baked, mazePart(baked, mazeMeshes, true), mazePart(baked, mazeMeshes, false),
                     mazeMeshes) {}

StaticSurfaces::StaticSurfaces(const LightAtlas& baked, const MazePart& wallPart, const MazePart& floorPart,
                               std::size_t mazeMeshes)
    : atlas(baked), walls(wallPart.mesh), wallOrder(wallPart.corners), floors(floorPart.mesh) {
    // Every mesh after the maze's is roof; if mazeMeshes exceeds the atlas's count, there is no
    // roof.
    for (std::size_t i = mazeMeshes; i < baked.meshes.size(); ++i)
        roof.emplace_back(baked.meshes[i]);
}

StaticSurfaces::MazePart StaticSurfaces::mazePart(const LightAtlas& baked, std::size_t mazeMeshes,
                                                  bool wanted) {
    MazePart part;
    for (std::size_t m = 0; m < mazeMeshes && m < baked.meshes.size(); ++m) {
        const LightAtlas::LitMeshData& mesh = baked.meshes[m];
        for (std::size_t first = 0; first + 2 < mesh.indices.size(); first += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[first]].position;
            const glm::vec3 b = mesh.vertices[mesh.indices[first + 1]].position;
            const glm::vec3 c = mesh.vertices[mesh.indices[first + 2]].position;
            // The maze sits at the origin: model coordinates are world coordinates.
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            // A wall's normal lies within 30 degrees of horizontal (the face is steeper than 60
            // degrees) and it rises above y = 0. A pit's side lying wholly at or below the floor
            // goes with the floors.
            const bool wall = std::abs(n.y) < 0.5f && std::max({a.y, b.y, c.y}) > 0.0f;
            if (wall != wanted)
                continue;
            // Triangles are copied unindexed, with indices counting up from 0, so corners[i] is
            // the position of vertex i.
            for (std::size_t k = first; k < first + 3; ++k) {
                part.mesh.indices.push_back(static_cast<std::uint32_t>(part.mesh.vertices.size()));
                part.mesh.vertices.push_back(mesh.vertices[mesh.indices[k]]);
                part.corners.push_back(mesh.vertices[mesh.indices[k]].position);
            }
        }
    }
    return part;
}

void StaticSurfaces::useAtlas(const ShaderProgram& shader, int unit) const {
    atlas.use(shader, unit);
}

void StaticSurfaces::drawWalls(const glm::vec3& eye) const {
    walls.drawTriangles(wallOrder.order(eye));
}

void StaticSurfaces::drawFloors() const {
    floors.draw();
}

void StaticSurfaces::drawRoof() const {
    for (const LitMesh& mesh : roof)
        mesh.draw();
}
