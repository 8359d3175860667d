/*
 * Turns a line of capitals into straight stroke segments in pixel units and measures how far a
 * point lies from the nearest one. A built-in table gives each character polylines in a unit box.
 * The constructor places the glyphs left to right, scales them by the cap height and splits every
 * polyline into segments. `distance` then checks every segment on each call, so a long title costs
 * more per pixel.
 */
#include "images/StrokeText.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Glyph outlines in a unit box: x from 0 to the glyph's advance width (in cap heights), y from 0 at the
// top of the capitals to 1 at the baseline. Each glyph is a list of polylines.
using Polyline = std::vector<glm::vec2>;

// Elliptical arc from angle a0 to a1 in degrees (0 = +x, 90 = +y, i.e. downward), as a polyline.
static Polyline arc(glm::vec2 centre, glm::vec2 radius, float a0, float a1) {
    Polyline points;
    // The step count gives about one point per 7.5 degrees, with at least four steps. A full
    // circle gets 48 steps and 49 points, while a 20-degree arc still gets 4 steps. The angle
    // moves from a0 to a1 even when a1 is smaller, which is how several glyphs run their arcs the
    // other way.
    const int steps = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 7.5f));
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps));
        points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

// Appends the second polyline to the first, so their end and start points are bridged by a
// straight segment. B and P use this to run from a stem into a bowl in one stroke.
static Polyline join(Polyline first, const Polyline& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct Glyph {
    // The glyph's width in cap heights. Layout adds it after the strokes are placed; the fixed gap
    // is added on top of it.
    float advance;
    std::vector<Polyline> lines;
};

static Glyph glyphFor(char c) {
    switch (c) {
    case 'A':
        return {0.8f, {{{0, 1}, {0.4f, 0}, {0.8f, 1}}, {{0.15f, 0.64f}, {0.65f, 0.64f}}}};
    case 'B':
        return {0.7f,
                {join(join({{0.0f, 0.5f}, {0.0f, 0.0f}, {0.4f, 0.0f}},
                           arc({0.42f, 0.25f}, {0.24f, 0.25f}, -90, 90)),
                      join({{0.0f, 0.5f}, {0.42f, 0.5f}}, join(arc({0.44f, 0.75f}, {0.26f, 0.25f}, -90, 90),
                                                               {{0.0f, 1.0f}, {0.0f, 0.5f}})))}};
    case 'C':
        return {0.75f, {arc({0.42f, 0.5f}, {0.42f, 0.5f}, -40, -320)}};
    case 'D':
        return {0.75f,
                {join({{0.0f, 1.0f}, {0.0f, 0.0f}, {0.3f, 0.0f}},
                      join(arc({0.3f, 0.5f}, {0.45f, 0.5f}, -90, 90), {{0.0f, 1.0f}}))}};
    case 'E':
        return {0.65f, {{{0.65f, 0}, {0, 0}, {0, 1}, {0.65f, 1}}, {{0, 0.5f}, {0.52f, 0.5f}}}};
    case 'F':
        return {0.6f, {{{0.6f, 0}, {0, 0}, {0, 1}}, {{0, 0.5f}, {0.5f, 0.5f}}}};
    case 'G':
        return {0.8f,
                {join(arc({0.42f, 0.5f}, {0.42f, 0.5f}, -40, -360), {{0.84f, 1.0f}}),
                 {{0.84f, 0.55f}, {0.45f, 0.55f}}}};
    case 'H':
        return {0.7f, {{{0, 0}, {0, 1}}, {{0.7f, 0}, {0.7f, 1}}, {{0, 0.5f}, {0.7f, 0.5f}}}};
    case 'I':
        // A zero advance leaves only the inter-letter gap around the single vertical stroke.
        return {0.0f, {{{0, 0}, {0, 1}}}};
    case 'J':
        return {0.6f, {join({{0.6f, 0.0f}}, arc({0.3f, 0.7f}, {0.3f, 0.3f}, 0, 180))}};
    case 'K':
        return {0.7f, {{{0, 0}, {0, 1}}, {{0.7f, 0}, {0, 0.6f}}, {{0.22f, 0.45f}, {0.7f, 1}}}};
    case 'L':
        return {0.6f, {{{0, 0}, {0, 1}, {0.6f, 1}}}};
    case 'M':
        return {0.9f, {{{0, 1}, {0, 0}, {0.45f, 0.65f}, {0.9f, 0}, {0.9f, 1}}}};
    case 'N':
        return {0.75f, {{{0, 1}, {0, 0}, {0.75f, 1}, {0.75f, 0}}}};
    case 'O':
    case '0':
        return {0.85f, {arc({0.425f, 0.5f}, {0.425f, 0.5f}, 0, 360)}};
    case 'P':
        return {0.7f,
                {join(join({{0.0f, 1.0f}, {0.0f, 0.0f}, {0.4f, 0.0f}},
                           arc({0.4f, 0.27f}, {0.3f, 0.27f}, -90, 90)),
                      {{0.0f, 0.54f}})}};
    case 'Q':
        return {0.85f, {arc({0.425f, 0.5f}, {0.425f, 0.5f}, 0, 360), {{0.5f, 0.7f}, {0.85f, 1.05f}}}};
    case 'R':
        return {0.7f,
                {join(join({{0.0f, 1.0f}, {0.0f, 0.0f}, {0.4f, 0.0f}},
                           arc({0.4f, 0.27f}, {0.3f, 0.27f}, -90, 90)),
                      {{0.0f, 0.54f}}),
                 {{0.35f, 0.54f}, {0.7f, 1.0f}}}};
    case 'S':
        return {0.7f,
                {join(arc({0.35f, 0.26f}, {0.33f, 0.26f}, -15, -270),
                      arc({0.35f, 0.76f}, {0.35f, 0.24f}, -90, 165))}};
    case 'T':
        return {0.7f, {{{0, 0}, {0.7f, 0}}, {{0.35f, 0}, {0.35f, 1}}}};
    case 'U':
        return {0.75f,
                {join(join({{0.0f, 0.0f}}, arc({0.375f, 0.62f}, {0.375f, 0.38f}, 180, 0)), {{0.75f, 0.0f}})}};
    case 'V':
        return {0.8f, {{{0, 0}, {0.4f, 1}, {0.8f, 0}}}};
    case 'W':
        return {1.05f, {{{0, 0}, {0.24f, 1}, {0.525f, 0.3f}, {0.81f, 1}, {1.05f, 0}}}};
    case 'X':
        return {0.75f, {{{0, 0}, {0.75f, 1}}, {{0.75f, 0}, {0, 1}}}};
    case 'Y':
        return {0.8f, {{{0, 0}, {0.4f, 0.5f}, {0.8f, 0}}, {{0.4f, 0.5f}, {0.4f, 1}}}};
    case 'Z':
        return {0.7f, {{{0, 0}, {0.7f, 0}, {0, 1}, {0.7f, 1}}}};
    case '1':
        return {0.4f, {{{0.05f, 0.2f}, {0.3f, 0}, {0.3f, 1}}}};
    case '2':
        return {0.7f, {join(arc({0.35f, 0.3f}, {0.33f, 0.3f}, -160, 20), {{0.0f, 1.0f}, {0.7f, 1.0f}})}};
    case '3':
        return {0.7f,
                {join(arc({0.33f, 0.26f}, {0.33f, 0.26f}, -160, 90),
                      arc({0.33f, 0.76f}, {0.35f, 0.24f}, -90, 160))}};
    case '4':
        return {0.75f, {{{0.55f, 1}, {0.55f, 0}, {0, 0.7f}, {0.75f, 0.7f}}}};
    case '5':
        return {0.7f,
                {join({{0.65f, 0.0f}, {0.08f, 0.0f}, {0.04f, 0.45f}},
                      arc({0.33f, 0.7f}, {0.35f, 0.3f}, -120, 160))}};
    case '6':
        return {0.7f,
                {join(arc({0.36f, 0.5f}, {0.36f, 0.5f}, -60, -180),
                      arc({0.36f, 0.7f}, {0.34f, 0.3f}, 180, -180))}};
    case '7':
        return {0.7f, {{{0, 0}, {0.7f, 0}, {0.25f, 1}}}};
    case '8':
        return {
            0.7f,
            {arc({0.35f, 0.25f}, {0.28f, 0.25f}, 90, 450), arc({0.35f, 0.75f}, {0.35f, 0.25f}, -90, 270)}};
    case '9':
        return {0.7f,
                {join(arc({0.34f, 0.3f}, {0.34f, 0.3f}, 0, 360), arc({0.34f, 0.5f}, {0.36f, 0.5f}, 0, 120))}};
    case '!':
        return {0.0f, {{{0, 0}, {0, 0.65f}}, {{0, 0.98f}, {0, 1.0f}}}};
    case '-':
        return {0.5f, {{{0, 0.55f}, {0.5f, 0.55f}}}};
    // Space and every unsupported character take up width but draw nothing.
    default:
        return {0.55f, {}};
    }
}

StrokeText::StrokeText(const std::string& text, float capHeight) : capHeight_(capHeight) {
    // Letters sit apart by a fixed gap that leaves room for the pen.
    const float gap = 0.32f;
    float x = 0.0f;
    bool first = true;
    for (char c : text) {
        const Glyph g = glyphFor(c);
        // The gap goes before every glyph except the first, so the width has no trailing gap. With
        // capHeight 100, "HI" gives 0.7 + 0.32 + 0 = 1.02, so the width is 102 and the I's stroke
        // sits at x = 102.
        if (!first) {
            x += gap;
        }
        first = false;
        for (const Polyline& line : g.lines) {
            // A polyline of n points gives n - 1 segments, and one with fewer than two points
            // gives none. Writing the test as i + 1 < size keeps an empty vector from wrapping the
            // unsigned index.
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                // The glyph offset is added in cap heights before scaling, so spacing grows with
                // the text size.
                segments_.push_back({(line[i] + glm::vec2(x, 0.0f)) * capHeight,
                                     (line[i + 1] + glm::vec2(x, 0.0f)) * capHeight});
            }
        }
        x += g.advance;
    }
    // An empty string leaves the width at 0 and the segment list empty.
    width_ = x * capHeight;
}

float StrokeText::distance(const glm::vec2& p) const {
    float best = std::numeric_limits<float>::max();
    for (const Segment& s : segments_) {
        const glm::vec2 ab = s.b - s.a;
        const float len2 = glm::dot(ab, ab);
        // t is the projection of p onto the segment, clamped so the nearest point stays between
        // its ends. A zero-length segment can come from repeated points where polylines are
        // joined. It falls back to t = 0, which measures the distance to its single point and
        // avoids dividing by zero.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - s.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (s.a + ab * t)));
    }
    // The result is unsigned, so the painter subtracts its own pen half-width to find the inside
    // of the stroke.
    return best;
}
