/*
 * Orders triangles nearest first as seen from above. Each consecutive triple of corners is a
 * triangle, and its x-z bounding box is kept; order() then sorts the triangle numbers by squared
 * x-z distance from the eye to that box. One or two leftover corners short of a triple are
 * ignored.
 */
#include "render/NearestFirst.h"

#include <algorithm>
#include <utility>

NearestFirst::NearestFirst(const std::vector<glm::vec3>& corners) {
    footprints.reserve(corners.size() / 3);
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        Footprint footprint{glm::vec2(corners[i].x, corners[i].z), glm::vec2(corners[i].x, corners[i].z)};
        for (std::size_t k = i + 1; k < i + 3; ++k) {
            footprint.min = glm::min(footprint.min, glm::vec2(corners[k].x, corners[k].z));
            footprint.max = glm::max(footprint.max, glm::vec2(corners[k].x, corners[k].z));
        }
        footprints.push_back(footprint);
    }
}

std::vector<std::uint32_t> NearestFirst::order(const glm::vec3& eye) const {
    const glm::vec2 e(eye.x, eye.z);
    std::vector<std::pair<float, std::uint32_t>> keyed;
    keyed.reserve(footprints.size());
    for (std::size_t i = 0; i < footprints.size(); ++i) {
        // Distance to the footprint's box, which for a wall square to the axes is its segment.
        const glm::vec2 outside =
            glm::max(glm::max(footprints[i].min - e, e - footprints[i].max), glm::vec2(0.0f));
        // For box (0,0)-(2,0) and eye (3,4), max((-3,-4), (1,4)) = (1,4), giving a squared
        // distance of 17, and an eye inside the box gives 0. The squared value is enough because
        // it sorts the same as the distance.
        keyed.emplace_back(glm::dot(outside, outside), static_cast<std::uint32_t>(i));
    }
    // The sort is stable, so triangles at equal distance keep their input order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint32_t> triangles(keyed.size());
    std::transform(keyed.begin(), keyed.end(), triangles.begin(), [](const auto& k) { return k.second; });
    return triangles;
}
