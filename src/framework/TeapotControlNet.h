#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

// The framework's built-in test mesh: the control net of a teapot made of 32 bicubic Bezier patches
// (rim, upper and lower body, lid, knob, bottom as surfaces of revolution in four quadrants; handle and
// spout as half tubes), 16 control points per patch stored row by row, patch after patch. The net is
// drawn as flat triangles between neighbouring control points. Model units: y up, the whole teapot
// inside about x [-0.85, 0.95], y [-0.48, 0.40], z [-0.56, 0.56], spout towards +x before upload.
struct TeapotControlNet {
    std::vector<glm::vec3> positions;   // 512 points, already turned half a turn about y for upload
    std::vector<std::uint32_t> indices; // 1728: per patch, row, column two triangles (a,a+5,a+4),(a,a+1,a+5)
};

constexpr int kTeapotPatchCount = 32;
constexpr int kTeapotPointsPerPatch = 16;

TeapotControlNet buildTeapotControlNet();
