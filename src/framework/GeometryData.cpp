#include "framework/GeometryData.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace {

// pi in single precision (3.14159274); every angle below is computed in float from it.
constexpr float kPi = glm::pi<float>();

// One face of a box: its normal, four corners as sign triples of the half extents, and their uvs.
struct BoxFace {
    glm::vec3 normal;
    glm::vec3 cornerSigns[4];
    glm::vec2 uvs[4];
    glm::vec3 color;
};

void appendBoxFaces(GeometryData& data, const BoxFace* faces, std::size_t faceCount, glm::vec3 halfExtent,
                    bool withColors) {
    for (std::size_t f = 0; f < faceCount; ++f) {
        for (int corner = 0; corner < 4; ++corner) {
            data.positions.push_back(faces[f].cornerSigns[corner] * halfExtent);
            data.normals.push_back(faces[f].normal);
            data.uvs.push_back(faces[f].uvs[corner]);
            if (withColors)
                data.colors.push_back(faces[f].color);
        }
    }
}

} // namespace

GeometryData createCubeGeometry(float width, float height, float depth) {
    static const BoxFace faces[] = {
        {{0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}},
        {{0, 0, -1},
         {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
         {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
         {}},
        {{1, 0, 0}, {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}},
        {{-1, 0, 0},
         {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {}},
        {{0, 1, 0}, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, {}},
        {{0, -1, 0},
         {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {}},
    };
    GeometryData data;
    appendBoxFaces(data, faces, std::size(faces), glm::vec3(width, height, depth) * 0.5f, false);
    for (std::uint32_t f = 0; f < std::size(faces); ++f) {
        const std::uint32_t first = 4 * f;
        data.indices.insert(data.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    return data;
}

GeometryData createCornellBoxGeometry(float width, float height, float depth) {
    static const BoxFace walls[] = {
        {{0, 0, 1},
         {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
         {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
         {0.76f, 0.74f, 0.68f}},
        {{-1, 0, 0},
         {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {0, 1, 0}},
        {{1, 0, 0},
         {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {1, 0, 0}},
        {{0, -1, 0},
         {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},
         {{0, 1}, {0, 0}, {1, 0}, {1, 1}},
         {0.96f, 0.93f, 0.85f}},
        {{0, 1, 0},
         {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {0.64f, 0.64f, 0.64f}},
    };
    GeometryData data;
    appendBoxFaces(data, walls, std::size(walls), glm::vec3(width, height, depth) * 0.5f, true);
    // The reverse of the cube's order, so the walls face the inside.
    for (std::uint32_t f = 0; f < std::size(walls); ++f) {
        const std::uint32_t first = 4 * f;
        data.indices.insert(data.indices.end(), {first + 2, first + 1, first, first, first + 3, first + 2});
    }
    return data;
}

GeometryData createCylinderGeometry(unsigned int segments, float height, float radius) {
    GeometryData data;
    const float halfHeight = height / 2.0f;
    const glm::vec3 bottomCentre(0.0f, -halfHeight, 0.0f);
    const glm::vec3 topCentre(0.0f, halfHeight, 0.0f);
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);

    data.positions = {bottomCentre, topCentre};
    data.normals = {down, up};
    data.uvs = {glm::vec2(0.5f), glm::vec2(0.5f)};

    const float step = 2.0f * kPi / static_cast<float>(segments);
    for (unsigned int i = 0; i < segments; ++i) {
        const float angle = static_cast<float>(i) * step;
        const float x = radius * std::cos(angle);
        const float z = radius * std::sin(angle);
        const glm::vec3 circlePos(x, -halfHeight, z);
        const glm::vec3 topPos(x, halfHeight, z);
        // The caps map the unit square's inscribed circle onto the rim.
        const glm::vec2 squareToCirlceUV(x / radius * 0.5f + 0.5f, z / radius * 0.5f + 0.5f);
        const float u = angle / (2.0f * kPi);

        data.positions.insert(data.positions.end(), {circlePos, circlePos, topPos, topPos});
        data.normals.insert(data.normals.end(), {down, glm::normalize(circlePos - bottomCentre), up,
                                                 glm::normalize(topPos - topCentre)});
        data.uvs.insert(data.uvs.end(),
                        {squareToCirlceUV, glm::vec2(u, 0.0f), squareToCirlceUV, glm::vec2(u, 1.0f)});

        // The last segment closes onto the first one's vertices.
        const std::uint32_t a = i;
        const std::uint32_t b = (i + 1 < segments) ? i + 1 : 0;
        data.indices.insert(data.indices.end(), {0, 4 * a + 2, 4 * b + 2,         // bottom cap
                                                 1, 4 * b + 4, 4 * a + 4,         // top cap
                                                 4 * a + 3, 4 * b + 5, 4 * b + 3, // side
                                                 4 * b + 5, 4 * a + 3, 4 * a + 5});
    }
    return data;
}

GeometryData createPlaneGeometry(float width, float depth) {
    const float w = width / 2.0f;
    const float d = depth / 2.0f;
    GeometryData data;
    data.positions = {{-w, 0, -d}, {w, 0, -d}, {w, 0, d}, {-w, 0, d}};
    data.normals.assign(4, glm::vec3(0.0f, 1.0f, 0.0f));
    data.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    data.indices = {0, 1, 2, 2, 3, 0};
    return data;
}

GeometryData createSphereGeometry(unsigned int longitudeSegments, unsigned int latitudeSegments,
                                  float radius) {
    const unsigned int n = longitudeSegments;
    const unsigned int m = latitudeSegments;
    GeometryData data;
    // The pole normals are left at length `radius`.
    data.positions = {{0, radius, 0}, {0, -radius, 0}};
    data.normals = data.positions;
    data.uvs = {{0, 0}, {0, 1}};

    // Fewer than two latitude segments leave no ring between the poles, so there is nothing for the
    // cap fans to reach: the sphere is just its two poles.
    if (m < 2)
        return data;

    const std::uint32_t lastRingStart = (m - 2) * n + 2;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t next = (i + 1 < n) ? i + 3 : 2;
        data.indices.insert(data.indices.end(), {0, next, i + 2});
        data.indices.insert(data.indices.end(), {lastRingStart + i, lastRingStart + next - 2, 1});
    }

    // Vertex number of ring j (1 .. m-1), column k (0 .. n-1).
    const auto vertex = [n](std::uint32_t j, std::uint32_t k) { return 2 + (j - 1) * n + k; };
    for (std::uint32_t j = 1; j < m; ++j) {
        const float theta = static_cast<float>(j) * kPi / static_cast<float>(m);
        for (std::uint32_t k = 0; k < n; ++k) {
            const float phi = static_cast<float>(k) * 2.0f * kPi / static_cast<float>(n);
            const glm::vec3 position(radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                                     radius * std::sin(theta) * std::sin(phi));
            data.positions.push_back(position);
            data.normals.push_back(glm::normalize(position));
            data.uvs.emplace_back(phi / (2.0f * kPi), theta / kPi);
        }
        if (j < 2)
            continue;
        for (std::uint32_t k = 0; k < n; ++k) {
            const std::uint32_t k2 = (k + 1 < n) ? k + 1 : 0;
            data.indices.insert(data.indices.end(), {vertex(j, k), vertex(j - 1, k2), vertex(j, k2),
                                                     vertex(j - 1, k2), vertex(j, k), vertex(j - 1, k)});
        }
    }
    return data;
}

int binomialCoefficient(int n, int k) {
    int value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * (n - i + 1) / i;
    return value;
}

glm::vec3 bezierPoint(const std::vector<glm::vec3>& controlPoints, float t) {
    const int degree = static_cast<int>(controlPoints.size()) - 1;
    glm::vec3 point(0.0f);
    for (int i = 0; i <= degree; ++i) {
        const float weight = static_cast<float>(binomialCoefficient(degree, i)) *
                             std::pow(t, static_cast<float>(i)) *
                             std::pow(1.0f - t, static_cast<float>(degree - i));
        point += weight * controlPoints[static_cast<std::size_t>(i)];
    }
    return point;
}

std::vector<glm::vec3> bezierCurvePoints(const std::vector<glm::vec3>& controlPoints, int segments) {
    std::vector<glm::vec3> points;
    for (int i = 0; i <= segments; ++i)
        points.push_back(
            bezierPoint(controlPoints, static_cast<float>(i) * (1.0f / static_cast<float>(segments))));
    return points;
}

namespace {

// The tube's cross-section frame at a curve point, from the direction the curve runs there.
struct TubeFrame {
    glm::vec3 rightAxis;
    glm::vec3 upAxis;
};

// The right axis is taken across +z; a curve running along the z axis has no such cross product, and
// there the frame is taken across +y instead so the ring stays a circle of `radius`.
TubeFrame tubeFrame(glm::vec3 forwardAxis) {
    glm::vec3 across = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), forwardAxis);
    if (glm::dot(across, across) < 1e-12f)
        across = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forwardAxis);
    const glm::vec3 rightAxis = glm::normalize(across);
    return {rightAxis, glm::normalize(glm::cross(forwardAxis, rightAxis))};
}

// A disc of `radius` around `centre` in the frame's plane: the centre and circleSegments + 1 rim
// vertices (the last on top of the first), all with `normal`. `reversed` turns the fan to face the
// other way.
void appendTubeCap(GeometryData& data, glm::vec3 centre, glm::vec3 normal, const TubeFrame& frame,
                   unsigned int circleSegments, float radius, bool reversed) {
    const float step = 2.0f * kPi / static_cast<float>(circleSegments);
    data.positions.push_back(centre);
    data.normals.push_back(normal);
    data.uvs.emplace_back(0.5f, 0.5f);
    const std::uint32_t centreIndex = static_cast<std::uint32_t>(data.positions.size()) - 1;
    for (std::uint32_t k = 0; k <= circleSegments; ++k) {
        const float cosine = radius * std::cos(static_cast<float>(k) * step);
        const float sine = radius * std::sin(static_cast<float>(k) * step);
        const glm::vec3 circlePosFlat(cosine, 0.0f, sine);
        data.positions.push_back(centre + cosine * frame.rightAxis + sine * frame.upAxis);
        data.normals.push_back(normal);
        data.uvs.emplace_back(circlePosFlat.x / radius * 0.5f + 0.5f, circlePosFlat.z / radius * 0.5f + 0.5f);
        // k = 0 repeats the centre index: a triangle without area.
        if (reversed)
            data.indices.insert(data.indices.end(), {centreIndex, centreIndex + k + 1, centreIndex + k});
        else
            data.indices.insert(data.indices.end(), {centreIndex + k + 1, centreIndex, centreIndex + k});
    }
}

} // namespace

GeometryData createBezierGeometry(unsigned int circleSegments, std::vector<glm::vec3> controlPoints,
                                  int curveSegments, float radius) {
    GeometryData data;
    // A tube needs a curve of at least one segment between two control points and a cross-section of at
    // least one segment; anything less has no direction to sweep along and gives an empty mesh.
    if (circleSegments == 0 || controlPoints.size() < 2 || curveSegments < 1)
        return data;

    const std::vector<glm::vec3> bezierPoints = bezierCurvePoints(controlPoints, curveSegments);
    const std::size_t count = bezierPoints.size();
    const std::uint32_t c = circleSegments;
    const float step = 2.0f * kPi / static_cast<float>(c);
    float v = 0.0f;

    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        const glm::vec3 from = last ? bezierPoints[i - 1] : bezierPoints[i];
        const glm::vec3 to = last ? bezierPoints[i] : bezierPoints[i + 1];
        const TubeFrame frame = tubeFrame(glm::normalize(to - from));
        const std::uint32_t base = static_cast<std::uint32_t>(data.positions.size());
        // v grows along the curve by the segment length, at most 1 per segment.
        v += std::min(glm::length(to - from), 1.0f);

        for (std::uint32_t k = 0; k < c; ++k) {
            const float angle = static_cast<float>(k) * step;
            const glm::vec3 position = bezierPoints[i] + (radius * std::cos(angle)) * frame.rightAxis +
                                       (radius * std::sin(angle)) * frame.upAxis;
            data.positions.push_back(position);
            data.normals.push_back(position - bezierPoints[i]);
            data.uvs.emplace_back(static_cast<float>(k) / static_cast<float>(c), v);
        }
        if (last)
            continue;
        for (std::uint32_t k = 0; k < c; ++k) {
            const std::uint32_t k2 = (k + 1) % c;
            data.indices.insert(data.indices.end(),
                                {base + k, base + k2, base + c + k2, base + c + k2, base + c + k, base + k});
        }
    }

    const glm::vec3 endPoint = bezierPoints[count - 1];
    const glm::vec3 endDirection = endPoint - bezierPoints[count - 2];
    appendTubeCap(data, endPoint, endDirection, tubeFrame(glm::normalize(endDirection)), c, radius, false);

    const glm::vec3 startPoint = bezierPoints[0];
    appendTubeCap(data, startPoint, startPoint - bezierPoints[1],
                  tubeFrame(glm::normalize(bezierPoints[1] - startPoint)), c, radius, true);
    return data;
}
