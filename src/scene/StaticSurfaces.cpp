/*
 * Turns a baked light atlas into GPU meshes. The first mazeMeshes meshes are split triangle by
 * triangle into standing walls and everything else. The remaining meshes are kept whole as the
 * roof. The public constructor delegates twice: first to compute both maze parts with mazePart,
 * then to store them. The wall corners feed a NearestFirst that reorders the wall triangles for
 * each eye position.
 */
#include "scene/StaticSurfaces.h"

#include <algorithm>
#include <cmath>
#include <utility>

StaticSurfaces::StaticSurfaces(const StaticSurfacesBake& baked)
    : StaticSurfaces(baked.atlas, baked.mazeMeshes) {}

// mazePart runs twice with opposite flags, so each maze triangle lands in exactly one of the two
// parts.
StaticSurfaces::StaticSurfaces(const LightAtlas& baked, std::size_t mazeMeshes)
    : StaticSurfaces(baked, mazePart(baked, mazeMeshes, true), mazePart(baked, mazeMeshes, false),
                     mazeMeshes) {}

StaticSurfaces::StaticSurfaces(const LightAtlas& baked, const MazePart& wallPart, const MazePart& floorPart,
                               std::size_t mazeMeshes)
    : atlas(baked), walls(wallPart.mesh), wallOrder(wallPart.corners), floors(floorPart.mesh) {
    // Meshes from index mazeMeshes on are the roof's; if mazeMeshes is at least the mesh count,
    // the roof is empty.
    for (std::size_t i = mazeMeshes; i < baked.meshes.size(); ++i)
        roof.emplace_back(baked.meshes[i]);
}

StaticSurfaces::MazePart StaticSurfaces::mazePart(const LightAtlas& baked, std::size_t mazeMeshes,
                                                  bool wanted) {
    MazePart part;
    for (std::size_t m = 0; m < mazeMeshes && m < baked.meshes.size(); ++m) {
        const LightAtlas::LitMeshData& mesh = baked.meshes[m];
        // Trailing indices that do not form a whole triangle are ignored.
        for (std::size_t first = 0; first + 2 < mesh.indices.size(); first += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[first]].position;
            const glm::vec3 b = mesh.vertices[mesh.indices[first + 1]].position;
            const glm::vec3 c = mesh.vertices[mesh.indices[first + 2]].position;
            // The maze sits at the origin: model coordinates are world coordinates.
            const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
            // A wall faces mostly sideways (|n.y| < 0.5, under 30 degrees from horizontal) and
            // reaches above y = 0. For example, a face with n = (1,0,0) spanning y from -1 to 2 is
            // a wall, while a pit side whose top corner is at y = 0 goes to the floors. A
            // degenerate triangle normalizes to NaN, fails the test and also goes to the floors.
            const bool wall = std::abs(n.y) < 0.5f && std::max({a.y, b.y, c.y}) > 0.0f;
            if (wall != wanted)
                continue;
            // Vertices are not shared: each triangle gets three new vertices indexed in order.
            // corners grows alongside, so triangle i of corners is triangle i of the mesh.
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

// Each roof mesh is drawn separately, in the atlas's order.
void StaticSurfaces::drawRoof() const {
    for (const LitMesh& mesh : roof)
        mesh.draw();
}
