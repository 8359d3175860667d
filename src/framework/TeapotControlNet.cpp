#include "framework/TeapotControlNet.h"

#include <array>

namespace {

// Profiles and centre lines in "teapot units": the body stands on y = 0, its widest radius is 2.0,
// the knob's top is at y = 3.15. They are scaled into model units at the end.
using Profile = std::array<glm::vec2, 4>; // (radius, height) control points of one cubic segment

constexpr float kCircle = 0.552f;          // cubic Bezier control distance for a quarter circle of radius 1
constexpr float kHalfCircle = 4.0f / 3.0f; // the same for a half circle as one cubic

const Profile kRevolvedProfiles[] = {
    {{{1.40f, 2.40f}, {1.34f, 2.53f}, {1.44f, 2.53f}, {1.50f, 2.40f}}}, // rim
    {{{1.50f, 2.40f}, {1.75f, 1.88f}, {2.00f, 1.35f}, {2.00f, 0.90f}}}, // upper body
    {{{2.00f, 0.90f}, {2.00f, 0.45f}, {1.50f, 0.23f}, {1.50f, 0.15f}}}, // lower body
    {{{1.50f, 0.15f}, {1.00f, 0.00f}, {0.50f, 0.00f}, {0.00f, 0.00f}}}, // bottom
    {{{0.00f, 3.15f}, {0.80f, 3.15f}, {0.10f, 2.90f}, {0.20f, 2.70f}}}, // knob
    {{{0.20f, 2.70f}, {0.40f, 2.55f}, {1.30f, 2.55f}, {1.30f, 2.40f}}}, // lid
};

struct TubeSegment {
    std::array<glm::vec2, 4> centre; // (x, y) in the teapot's symmetry plane z = 0
    float startRadius;
    float endRadius;
};

const TubeSegment kTubes[] = {
    {{{{-1.60f, 1.88f}, {-2.30f, 1.88f}, {-2.70f, 1.88f}, {-2.70f, 1.65f}}}, 0.22f, 0.22f}, // handle top
    {{{{-2.70f, 1.65f}, {-2.70f, 1.43f}, {-2.50f, 0.98f}, {-2.00f, 0.75f}}}, 0.22f, 0.22f}, // handle bottom
    {{{{1.70f, 1.28f}, {2.60f, 1.28f}, {2.30f, 1.95f}, {2.70f, 2.25f}}}, 0.45f, 0.25f},     // spout base
    {{{{2.70f, 2.25f}, {2.80f, 2.33f}, {2.90f, 2.33f}, {2.80f, 2.25f}}}, 0.25f, 0.20f},     // spout tip
};

void addRevolvedPatches(std::vector<glm::vec3>& points, const Profile& profile) {
    // One patch per quadrant; each row is a profile point swept through 90 degrees.
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const float angle = glm::radians(90.0f * static_cast<float>(quadrant));
        const float c = glm::cos(angle);
        const float s = glm::sin(angle);
        for (const glm::vec2& p : profile) {
            const float r = p.x;
            const glm::vec2 sweep[4] = {{r, 0.0f}, {r, kCircle * r}, {kCircle * r, r}, {0.0f, r}};
            for (const glm::vec2& q : sweep)
                points.emplace_back(q.x * c - q.y * s, p.y, q.x * s + q.y * c);
        }
    }
}

void addTubePatches(std::vector<glm::vec3>& points, const TubeSegment& tube) {
    // Two half tubes (z >= 0 and z <= 0); rows run along the centre line, columns around the half circle.
    for (const float side : {1.0f, -1.0f}) {
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 previous = tube.centre[i > 0 ? i - 1 : 0];
            const glm::vec2 next = tube.centre[i < 3 ? i + 1 : 3];
            const glm::vec2 tangent = glm::normalize(next - previous);
            const glm::vec3 normal(-tangent.y, tangent.x, 0.0f);
            const float radius = glm::mix(tube.startRadius, tube.endRadius, static_cast<float>(i) / 3.0f);
            const glm::vec3 centre(tube.centre[i], 0.0f);
            const glm::vec3 across(0.0f, 0.0f, side * radius * kHalfCircle);
            points.push_back(centre + normal * radius);
            points.push_back(centre + normal * radius + across);
            points.push_back(centre - normal * radius + across);
            points.push_back(centre - normal * radius);
        }
    }
}

} // namespace

TeapotControlNet buildTeapotControlNet() {
    std::vector<glm::vec3> points;
    points.reserve(kTeapotPatchCount * kTeapotPointsPerPatch);
    for (const Profile& profile : kRevolvedProfiles)
        addRevolvedPatches(points, profile);
    for (const TubeSegment& tube : kTubes)
        addTubePatches(points, tube);

    // Into model units centred on the body (about 0.88 high), then half a turn about y for upload.
    constexpr float kScale = 0.28f;
    constexpr float kLift = -0.48f;
    TeapotControlNet net;
    net.positions.reserve(points.size());
    for (const glm::vec3& p : points)
        net.positions.emplace_back(-p.x * kScale, p.y * kScale + kLift, -p.z * kScale);

    net.indices.reserve(kTeapotPatchCount * 54);
    for (std::uint32_t patch = 0; patch < kTeapotPatchCount; ++patch)
        for (std::uint32_t row = 0; row < 3; ++row)
            for (std::uint32_t column = 0; column < 3; ++column) {
                const std::uint32_t a = patch * kTeapotPointsPerPatch + 4 * row + column;
                net.indices.insert(net.indices.end(), {a, a + 5, a + 4, a, a + 1, a + 5});
            }
    return net;
}
