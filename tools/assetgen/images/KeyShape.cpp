/*
 * Gives the signed distance from a point in key units to the key's outline, negative inside and
 * positive outside. The bow is a ring, and the shaft and teeth are rounded boxes. Their union is
 * the minimum of the four distances.
 */
#include "images/KeyShape.h"

#include <algorithm>

float keySignedDistance(const glm::vec2& p) {
    const glm::vec2 bowCentre(66.0f, 70.0f);
    const float bowOuter = 44.0f;
    const float bowInner = 20.0f;
    // Outside the outer circle or inside the hole counts as outside the ring; at the bow's centre
    // this gives 20 - 0 = 20.
    const float ring = std::max(glm::length(p - bowCentre) - bowOuter, bowInner - glm::length(p - bowCentre));
    auto box = [&p](glm::vec2 lo, glm::vec2 hi, float round) {
        const glm::vec2 c = (lo + hi) * 0.5f;
        const glm::vec2 half = (hi - lo) * 0.5f - glm::vec2(round);
        const glm::vec2 q = glm::abs(p - c) - half;
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
    const float shaft = box({100.0f, 58.0f}, {232.0f, 82.0f}, 6.0f);
    const float tooth1 = box({196.0f, 70.0f}, {216.0f, 118.0f}, 4.0f);
    const float tooth2 = box({166.0f, 70.0f}, {184.0f, 106.0f}, 4.0f);
    return std::min(std::min(ring, shaft), std::min(tooth1, tooth2));
}
