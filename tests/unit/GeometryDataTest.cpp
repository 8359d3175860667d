/*
 * Checks the mesh builders against vertex and index counts, vertex layouts and winding rules, and
 * checks the Bezier helpers those tubes are built from. Each test builds a GeometryData and
 * inspects its per-vertex arrays (positions, normals, uvs, colors) together with its flat list of
 * triangle indices. The helpers in the anonymous namespace hold the shared checks. expectNear
 * compares vectors axis by axis, and expectConsistent checks array sizes, index range and NaN-free
 * values. triangleNormal and expectWindingAgreesWithNormals compare each triangle's turning
 * direction with its vertex normals. bezierPoint, bezierCurvePoints and binomialCoefficient are
 * also tested directly, apart from any mesh.
 */
#include "framework/GeometryData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Compares each axis separately so a failure names the axis that is off; the default tolerance of
// 1e-5 absorbs rounding from trigonometry and division while still catching a swapped or negated
// component.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectNear(const glm::vec2& actual, const glm::vec2& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Every array has one entry per vertex, every index names a vertex, nothing is NaN.
void expectConsistent(const GeometryData& data, bool withColors) {
    // Positions set the vertex count that the normals and uvs must match; colors are the
    // exception, empty unless the builder fills them, which in the cases below is only the Cornell
    // box.
    const std::size_t count = data.positions.size();
    EXPECT_EQ(data.normals.size(), count);
    EXPECT_EQ(data.uvs.size(), count);
    EXPECT_EQ(data.colors.size(), withColors ? count : 0u);
    EXPECT_EQ(data.indices.size() % 3, 0u);
    // ASSERT rather than EXPECT: a bad index returns from this helper at once, before the NaN loop
    // and before any caller reads through that index.
    for (std::uint32_t index : data.indices)
        ASSERT_LT(index, count);
    for (std::size_t v = 0; v < count; ++v) {
        // One isnan on the sum covers all three components, because a NaN in any term makes the
        // sum NaN; streaming v names the failing vertex.
        ASSERT_FALSE(std::isnan(data.positions[v].x + data.positions[v].y + data.positions[v].z)) << v;
        ASSERT_FALSE(std::isnan(data.normals[v].x + data.normals[v].y + data.normals[v].z)) << v;
        ASSERT_FALSE(std::isnan(data.uvs[v].x + data.uvs[v].y)) << v;
    }
}

// The edges from the first corner are crossed, so the result points the way a counter-clockwise
// turn of a, b, c faces (right-hand rule), and its length is twice the triangle's area: exactly
// zero when a corner repeats.
glm::vec3 triangleNormal(const GeometryData& data, std::size_t triangle) {
    const glm::vec3& a = data.positions[data.indices[3 * triangle]];
    const glm::vec3& b = data.positions[data.indices[3 * triangle + 1]];
    const glm::vec3& c = data.positions[data.indices[3 * triangle + 2]];
    return glm::cross(b - a, c - a);
}

// Each triangle with an area turns counter-clockwise towards the side its vertex normals name
// (`facing` +1), or away from it (-1).
void expectWindingAgreesWithNormals(const GeometryData& data, float facing) {
    for (std::size_t t = 0; t < data.indices.size() / 3; ++t) {
        const glm::vec3 geometric = triangleNormal(data, t);
        // Zero-area triangles have no direction to compare, such as the four in
        // SingleSegmentCylinderClosesOntoItself, so they are skipped instead of failing the sign
        // test.
        if (glm::length(geometric) < 1e-6f)
            continue;
        // All three corners are checked, not one, so a single normal on a seam that points the
        // wrong way is caught; the dot product is positive when the two directions lie within 90
        // degrees of each other.
        for (int corner = 0; corner < 3; ++corner)
            EXPECT_GT(facing * glm::dot(geometric, data.normals[data.indices[3 * t + corner]]), 0.0f)
                << "triangle " << t;
    }
}

} // namespace

// Table-driven: each case pairs one builder call with the counts its parameters should give,
// including degenerate inputs (zero segments, one or no control points, a negative segment count)
// that must give an empty or index-free mesh.
TEST(GeometryData, BuildersGiveConsistentMeshesOfTheDocumentedSize) {
    struct Case {
        std::string name;
        std::function<GeometryData()> build;
        std::size_t vertices, indices;
        bool colors;
    };
    // Four control points make a cubic curve; the lambdas capture it by value, so each case owns
    // its own copy.
    const std::vector<glm::vec3> arc = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
    // Counts follow from the layouts: a cube has 6 faces of 4 vertices and 2 triangles (24, 36),
    // and the Cornell box has one face fewer (20, 30). A cylinder of n segments has 2 centre
    // vertices plus 4 per segment and 4 triangles per segment (n = 20: 82, 240). A sphere of n
    // columns and m rows has 2 poles and m - 1 rings of n, with 2n cap triangles plus 2n per band
    // between rings (8x6: 42 vertices, 48 + 192 = 240 indices).
    const Case cases[] = {
        {"cube", [] { return createCubeGeometry(2, 3, 4); }, 24, 36, false},
        {"cornell box", [] { return createCornellBoxGeometry(2, 3, 4); }, 20, 30, true},
        {"plane", [] { return createPlaneGeometry(2, 3); }, 4, 6, false},
        {"cylinder 20", [] { return createCylinderGeometry(20, 1.0f, 0.25f); }, 82, 240, false},
        {"cylinder 3", [] { return createCylinderGeometry(3, 2.0f, 1.0f); }, 14, 36, false},
        {"cylinder 1", [] { return createCylinderGeometry(1, 2.0f, 1.0f); }, 6, 12, false},
        {"cylinder 0", [] { return createCylinderGeometry(0, 2.0f, 1.0f); }, 2, 0, false},
        {"sphere 8x6", [] { return createSphereGeometry(8, 6, 2.0f); }, 2 + 5 * 8, 6 * 8 * 5, false},
        {"sphere 5x2", [] { return createSphereGeometry(5, 2, 1.0f); }, 7, 30, false},
        {"sphere 1x3", [] { return createSphereGeometry(1, 3, 1.0f); }, 4, 12, false},
        // No ring between the poles: nothing for the cap fans to reach.
        {"sphere 6x1", [] { return createSphereGeometry(6, 1, 1.0f); }, 2, 0, false},
        {"sphere 6x0", [] { return createSphereGeometry(6, 0, 1.0f); }, 2, 0, false},
        // Rings of c vertices at each of s + 1 curve points, two caps of c + 2 vertices.
        {"tube 2 points 1 segment",
         [] {
             // With c = 6 and s = 1: 2 rings of 6 and two caps of 8 give 28 vertices; 6 indices
             // per ring vertex give 36, and each cap's 7 triangles add 21.
             return createBezierGeometry(6, {{0, 0, 0}, {2, 1, 0}}, 1, 0.5f);
         },
         2 * 6 + 2 * 8, 6 * 6 + 2 * 3 * 7, false},
        {"tube arc", [arc] { return createBezierGeometry(8, arc, 10, 0.3f); }, 11 * 8 + 2 * 10,
         10 * 6 * 8 + 2 * 3 * 9, false},
        // Nothing to sweep along, or no cross-section.
        {"tube 1 control point",
         [] {
             // A single point has no direction to sweep along, so the expected mesh is empty
             // rather than one ring.
             return createBezierGeometry(6, {{1, 1, 1}}, 4, 0.5f);
         },
         0, 0, false},
        {"tube no control points", [] { return createBezierGeometry(6, {}, 4, 0.5f); }, 0, 0, false},
        {"tube 0 curve segments", [arc] { return createBezierGeometry(6, arc, 0, 0.5f); }, 0, 0, false},
        {"tube negative curve segments", [arc] { return createBezierGeometry(6, arc, -3, 0.5f); }, 0, 0,
         false},
        {"tube 0 circle segments", [arc] { return createBezierGeometry(0, arc, 4, 0.5f); }, 0, 0, false},
    };
    // SCOPED_TRACE puts the case name on every failure inside this iteration, including the ones
    // raised inside expectConsistent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GeometryData data = c.build();
        EXPECT_EQ(data.positions.size(), c.vertices);
        EXPECT_EQ(data.indices.size(), c.indices);
        expectConsistent(data, c.colors);
    }
}

// facing +1 means every triangle turns counter-clockwise towards the side its normals name.
TEST(GeometryData, BoxesAndCylinderFaceTheirNormals) {
    const GeometryData cube = createCubeGeometry(2, 3, 4);
    expectWindingAgreesWithNormals(cube, 1.0f);
    // The Cornell box is seen from inside: inward normals, inward winding.
    const GeometryData cornell = createCornellBoxGeometry(2, 3, 4);
    expectWindingAgreesWithNormals(cornell, 1.0f);
    // Only the Cornell box's normals are held to unit length here; the sphere's pole normals below
    // have length radius, so unit length is not a rule shared by every builder.
    for (const glm::vec3& n : cornell.normals)
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
    expectWindingAgreesWithNormals(createCylinderGeometry(20, 1.0f, 0.25f), 1.0f);
    expectWindingAgreesWithNormals(createCylinderGeometry(3, 2.0f, 1.0f), 1.0f);
    // The plane's normals say +y while its triangles turn towards -y.
    expectWindingAgreesWithNormals(createPlaneGeometry(2, 3), -1.0f);
}

// Every corner of a centred box sits at half of each extent: 2, 4, 6 give 1, 2, 3. EXPECT_EQ can
// compare exactly because halving these values is exact in float.
TEST(GeometryData, BoxCornersSpanHalfTheExtents) {
    const GeometryData cube = createCubeGeometry(2, 4, 6);
    for (const glm::vec3& p : cube.positions) {
        EXPECT_EQ(std::abs(p.x), 1.0f);
        EXPECT_EQ(std::abs(p.y), 2.0f);
        EXPECT_EQ(std::abs(p.z), 3.0f);
    }
    // First face is the front one, first corner (-,-,+).
    expectNear(cube.positions[0], {-1, -2, 3});
    expectNear(cube.normals[0], {0, 0, 1});

    const GeometryData cornell = createCornellBoxGeometry(2, 4, 6);
    // No wall at z = +depth/2: every wall has a corner at the back.
    for (const glm::vec3& n : cornell.normals)
        EXPECT_NE(n, glm::vec3(0, 0, -1));
    // Each wall has 4 vertices, so vertex 4 is the first corner of the second wall and vertex 8 is
    // the first corner of the third.
    expectNear(cornell.colors[4], {0, 1, 0});   // +x wall green
    expectNear(cornell.colors[8], {1, 0, 0});   // -x wall red
    expectNear(cornell.normals[4], {-1, 0, 0}); // ... facing inward
}

// Height 1 and radius 0.25 put the cap centres at y = -0.5 and y = +0.5 as vertices 0 and 1;
// segment i then owns the four vertices from 4i + 2 on.
TEST(GeometryData, PlayerCylinderMatchesItsLayout) {
    const GeometryData data = createCylinderGeometry(20, 1.0f, 0.25f);
    expectNear(data.positions[0], {0, -0.5f, 0});
    expectNear(data.positions[1], {0, 0.5f, 0});
    expectNear(data.uvs[0], {0.5f, 0.5f});

    // Segment 0: bottom rim, bottom side, top rim, top side.
    EXPECT_EQ(data.positions[2], glm::vec3(0.25f, -0.5f, 0.0f));
    expectNear(data.normals[2], {0, -1, 0});
    // Cap uvs map the rim circle around (0.5, 0.5) with radius 0.5: angle 0 gives (1, 0.5), and a
    // quarter turn below gives (0.5, 1); side uvs run u = i / 20 around and v from 0 at the bottom
    // to 1 at the top.
    expectNear(data.uvs[2], {1.0f, 0.5f});
    EXPECT_EQ(data.positions[3], data.positions[2]);
    expectNear(data.normals[3], {1, 0, 0});
    expectNear(data.uvs[3], {0, 0});
    expectNear(data.positions[4], {0.25f, 0.5f, 0});
    expectNear(data.normals[4], {0, 1, 0});
    expectNear(data.normals[5], {1, 0, 0});
    expectNear(data.uvs[5], {0, 1});

    // Segment 5 is a quarter turn round: +z.
    expectNear(data.positions[4 * 5 + 2], {0, -0.5f, 0.25f});
    expectNear(data.normals[4 * 5 + 3], {0, 0, 1});
    expectNear(data.uvs[4 * 5 + 3], {0.25f, 0});
    expectNear(data.uvs[4 * 5 + 2], {0.5f, 1.0f});

    // The last segment (19) closes onto segment 0's vertices 2 to 5.
    const std::vector<std::uint32_t> last(data.indices.end() - 12, data.indices.end());
    // Segment 19 owns vertices 78 to 81, and its neighbour wraps to segment 0's 2 to 5: bottom fan
    // (0, 78, 2), top fan (1, 4, 80) with the opposite turn so it faces up, then the side quad as
    // two triangles over the side vertices 79, 3 at the bottom and 81, 5 at the top.
    const std::vector<std::uint32_t> expected = {0, 78, 2, 1, 4, 80, 79, 5, 3, 5, 79, 81};
    EXPECT_EQ(last, expected);
    // The last side column keeps u = 19/20 rather than 1; the seam closes onto segment 0's side
    // vertices, whose u is 0.
    expectNear(data.uvs[4 * 19 + 3], {19.0f / 20.0f, 0});
}

TEST(GeometryData, SingleSegmentCylinderClosesOntoItself) {
    const GeometryData data = createCylinderGeometry(1, 2.0f, 1.0f);
    // With one segment each vertex's neighbour is itself, so every triangle repeats a vertex: (0,
    // 2, 2), (1, 4, 4), (3, 5, 3), (5, 3, 5).
    const std::vector<std::uint32_t> expected = {0, 2, 2, 1, 4, 4, 3, 5, 3, 5, 3, 5};
    EXPECT_EQ(data.indices, expected);
    // A repeated vertex makes one edge zero, so each cross product is exactly zero, not merely
    // small.
    for (std::size_t t = 0; t < 4; ++t)
        EXPECT_EQ(glm::length(triangleNormal(data, t)), 0.0f) << t;
}

TEST(GeometryData, SphereRingsLieOnTheRadius) {
    const float radius = 2.0f;
    const unsigned n = 8, m = 6;
    // Poles are vertices 0 and 1, then rings j = 1 to 5 follow with 8 vertices each, ring j
    // starting at 2 + (j - 1) * n.
    const GeometryData data = createSphereGeometry(n, m, radius);
    // Poles, with normals of length radius.
    expectNear(data.positions[0], {0, radius, 0});
    expectNear(data.normals[0], {0, radius, 0});
    expectNear(data.positions[1], {0, -radius, 0});
    expectNear(data.uvs[1], {0, 1});
    for (std::size_t v = 2; v < data.positions.size(); ++v) {
        EXPECT_NEAR(glm::length(data.positions[v]), radius, 1e-5f);
        // Away from the poles the normals are unit length (position divided by radius), unlike the
        // pole normals checked above.
        expectNear(data.normals[v], data.positions[v] / radius);
    }
    // Ring j = 2, column k = 2: theta = pi/3, phi = pi/2.
    const std::size_t v = 2 + (2 - 1) * n + 2;
    expectNear(data.positions[v], {0, radius * 0.5f, radius * std::sqrt(3.0f) / 2.0f});
    expectNear(data.uvs[v], {0.25f, 1.0f / 3.0f});
    // The caps come first: north fan on ring 1, south fan on the last ring.
    const std::vector<std::uint32_t> firstCaps(data.indices.begin(), data.indices.begin() + 6);
    // North triangle (0, 3, 2) takes ring 1's columns 1 then 0; the last ring starts at (6 - 2) *
    // 8 + 2 = 34, and the south triangle (34, 35, 1) takes columns 0 then 1 before the pole, the
    // reverse turn, so it faces down.
    const std::vector<std::uint32_t> expectedCaps = {0, 3, 2, (m - 2) * n + 2, (m - 2) * n + 3, 1};
    EXPECT_EQ(firstCaps, expectedCaps);
}

TEST(GeometryData, SphereWithOneRingHasOnlyItsCapFans) {
    const GeometryData data = createSphereGeometry(4, 2, 1.0f);
    // For each column k the north triangle (0, k + 1, k) is followed by the south one (k, k + 1,
    // 1); the last column wraps from vertex 5 back to 2.
    const std::vector<std::uint32_t> expected = {0, 3, 2, 2, 3, 1, 0, 4, 3, 3, 4, 1,
                                                 0, 5, 4, 4, 5, 1, 0, 2, 5, 5, 2, 1};
    EXPECT_EQ(data.indices, expected);
    // With m = 2 the only ring lies at theta = pi/2, on the equator, so y is zero up to the
    // rounding of the cosine.
    for (std::size_t v = 2; v < 6; ++v)
        EXPECT_NEAR(data.positions[v].y, 0.0f, 1e-6f);
}

TEST(GeometryData, BinomialCoefficients) {
    struct Case {
        int n, k, value;
    };
    // 0 over 0 and n over n give 1, and k greater than n gives 0 instead of failing.
    const Case cases[] = {{0, 0, 1}, {1, 0, 1},    {1, 1, 1},        {3, 1, 3}, {4, 2, 6},
                          {5, 5, 1}, {10, 3, 120}, {20, 10, 184756}, {3, 4, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(binomialCoefficient(c.n, c.k), c.value) << c.n << " over " << c.k;
}

TEST(GeometryData, BezierCurvesRunFromFirstToLastControlPoint) {
    const std::vector<std::vector<glm::vec3>> polygons = {
        {{1, 2, 3}, {4, -5, 6}},
        {{0, 0, 0}, {1, 2, 0}, {3, 0, -1}},
        {{-1, 0, 0}, {0, 4, 0}, {2, -4, 1}, {5, 0, 0}},
    };
    for (const auto& polygon : polygons) {
        SCOPED_TRACE(polygon.size());
        // The start is compared exactly and the end within tolerance; bezierCurvePoints with 4
        // segments returns 4 + 1 samples, both ends included.
        EXPECT_EQ(bezierPoint(polygon, 0.0f), polygon.front());
        expectNear(bezierPoint(polygon, 1.0f), polygon.back());
        const std::vector<glm::vec3> points = bezierCurvePoints(polygon, 4);
        ASSERT_EQ(points.size(), 5u);
        EXPECT_EQ(points.front(), polygon.front());
        expectNear(points.back(), polygon.back());
    }
    // Quadratic at t = 1/2: (P0 + 2 P1 + P2) / 4.
    expectNear(bezierPoint({{0, 0, 0}, {1, 2, 0}, {3, 0, -1}}, 0.5f), {1.25f, 1.0f, -0.25f});
    // A straight two-point curve is sampled evenly.
    expectNear(bezierCurvePoints({{0, 0, 0}, {4, 0, 0}}, 4)[1], {1, 0, 0});
}

TEST(GeometryData, StraightTubeHasTwoRingsAndBothCaps) {
    const unsigned c = 6;
    const float radius = 0.5f;
    const glm::vec3 start(0, 0, 0), end(2, 0, 0);
    // The tube runs along +x from the origin, so each ring lies in a plane of constant x, and its
    // normals are the offsets from the ring centre, of length radius 0.5 rather than 1.
    const GeometryData data = createBezierGeometry(c, {start, end}, 1, radius);
    ASSERT_EQ(data.positions.size(), 2 * c + 2 * (c + 2));

    for (unsigned ring = 0; ring < 2; ++ring) {
        const glm::vec3 centre = ring == 0 ? start : end;
        for (unsigned k = 0; k < c; ++k) {
            const std::size_t v = ring * c + k;
            EXPECT_NEAR(data.positions[v].x, centre.x, 1e-6f);
            EXPECT_NEAR(glm::length(data.positions[v] - centre), radius, 1e-5f);
            expectNear(data.normals[v], data.positions[v] - centre);
            // v is the capped segment length (1) already at the first ring, then grows by it.
            expectNear(data.uvs[v], {static_cast<float>(k) / c, ring == 0 ? 1.0f : 2.0f});
        }
    }
    // The side faces outward.
    for (std::size_t t = 0; t < 2 * c; ++t) {
        const glm::vec3 a = data.positions[data.indices[3 * t]];
        // a - (a.x, 0, 0) is the outward radial direction at corner a, because the axis of this
        // tube is the x axis.
        EXPECT_GT(glm::dot(triangleNormal(data, t), a - glm::vec3(a.x, 0, 0)), 0.0f) << t;
    }

    // End cap: centre at the end, normal along the curve, facing forward; start cap the reverse.
    const std::size_t endCentre = 2 * c;
    const std::size_t startCentre = endCentre + c + 2;
    EXPECT_EQ(data.positions[endCentre], end);
    expectNear(data.normals[endCentre], end - start);
    EXPECT_EQ(data.positions[startCentre], start);
    expectNear(data.normals[startCentre], start - end);
    expectNear(data.positions[endCentre + 1 + c], data.positions[endCentre + 1]);
    // After the 2c side triangles each cap adds c + 1 triangles, end cap first; the facing is read
    // from the x of the geometric normal: +x at the end, -x at the start.
    const std::size_t sideTriangles = 2 * c;
    for (std::size_t k = 1; k <= c; ++k) {
        EXPECT_GT(triangleNormal(data, sideTriangles + k).x, 0.0f) << "end cap " << k;
        EXPECT_LT(triangleNormal(data, sideTriangles + c + 1 + k).x, 0.0f) << "start cap " << k;
    }
}

TEST(GeometryData, TubeAlongTheZAxisKeepsItsRadius) {
    // Along z, every ring offset lies in the xy plane: 2 segments give 3 rings of 8, vertices 0 to
    // 23, each 0.25 from the axis.
    const GeometryData data = createBezierGeometry(8, {{0, 0, 0}, {0, 0, 3}}, 2, 0.25f);
    expectConsistent(data, false);
    for (std::size_t v = 0; v < 3 * 8; ++v)
        EXPECT_NEAR(glm::length(glm::vec2(data.positions[v].x, data.positions[v].y)), 0.25f, 1e-6f) << v;
}
