#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// An indexed triangle mesh on the CPU, and the builders that generate simple shapes as such meshes.
//
// `positions`, `normals`, `uvs` (and `colors` when filled) hold one entry per vertex, in the same
// order. `indices` hold three vertex numbers per triangle, counter-clockwise seen from the side the
// triangle faces unless a builder says otherwise. Normals are unit length unless a builder says
// otherwise. Pure data: building one needs no GL context; Geometry uploads it.
struct GeometryData {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    // Per-vertex colours; empty unless a builder fills them (only the Cornell box does).
    std::vector<glm::vec3> colors;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
};

// All builders work in the mesh's own model space, centred on the origin; extents are full widths
// (the mesh spans -width/2 .. width/2), angles are radians.

// 24 vertices (four per face, faces front, back, right, left, top, bottom), 36 indices.
GeometryData createCubeGeometry(float width, float height, float depth);

// An open box seen from inside (no wall at z = +depth/2): 20 vertices with inward normals and one
// colour per wall (back grey-white, +x green, -x red, ceiling white, floor grey), 30 indices.
GeometryData createCornellBoxGeometry(float width, float height, float depth);

// A capped cylinder along y: 2 + 4 * segments vertices (cap centres, then per segment a bottom rim,
// bottom side, top rim and top side vertex), 12 * segments indices.
GeometryData createCylinderGeometry(unsigned int segments, float height, float radius);

// A quad in the plane y = 0 with normals +y; its winding faces -y.
GeometryData createPlaneGeometry(float width, float depth);

// A UV sphere: the two poles (whose normals have length `radius`), then latitudeSegments - 1 rings of
// longitudeSegments vertices; 2 + (latitudeSegments - 1) * longitudeSegments vertices and
// 6 * longitudeSegments * (latitudeSegments - 1) indices. With latitudeSegments < 2 there is no ring:
// only the two poles and no triangles.
GeometryData createSphereGeometry(unsigned int longitudeSegments, unsigned int latitudeSegments,
                                  float radius);

// A tube of `radius` swept along the Bezier curve of `controlPoints` (at least two), sampled at
// curveSegments + 1 points, with a cap at each end. The side normals have length `radius`, the cap
// normals the length of the end segment. The ring's frame is built from cross((0, 0, 1), tangent), or
// from cross((0, 1, 0), tangent) where the curve runs along the z axis. Fewer than two control
// points, curveSegments < 1 or circleSegments 0 give an empty mesh.
GeometryData createBezierGeometry(unsigned int circleSegments, std::vector<glm::vec3> controlPoints,
                                  int curveSegments, float radius);

// curveSegments + 1 points of the curve at t = i / segments, i = 0 .. segments.
std::vector<glm::vec3> bezierCurvePoints(const std::vector<glm::vec3>& controlPoints, int segments);

// The Bernstein form of the curve at parameter t in [0, 1].
glm::vec3 bezierPoint(const std::vector<glm::vec3>& controlPoints, float t);

// n over k, exact in integer arithmetic for the small n of a control polygon.
int binomialCoefficient(int n, int k);
