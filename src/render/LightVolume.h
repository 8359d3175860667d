#pragma once

#include "game/PointLight.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// The point lights' diffuse light, precomputed on a regular grid for the six axis directions a
// surface can face: for a grid point p and a face normal n it holds
//     sum over lights of  color * max(dot(n, l), 0) * 1 / (c + l d + q d^2)
// with l the unit vector and d the distance from p to the light, exactly the sum the scene shader's
// light loop adds for a surface at p facing n. A software rasterizer then reads one filtered texel
// per pixel for an axis-aligned surface (every maze wall, floor and roof) instead of running the
// loop; the look only changes by the interpolation between grid points.
//
// Layout, as a 3D texture of RGBA8 texels: x along the grid's x (width), y along its z (height),
// and depth face * samples.y + the sample along y, faces in the order +x, -x, +y, -y, +z, -z. Texel
// values are the square root of the light divided by `scale` (the largest channel anywhere): far from
// the pools the light is a few hundredths of `scale`, where a linear 8-bit step would be a tenth of
// the value; the root keeps that to about 3%, and 8-bit texels filter fastest in a software renderer.
//
// Pure logic: no GL calls.
struct LightVolume {
    glm::vec3 origin{0.0f}; // world position of sample (0, 0, 0), metres
    float spacing = 1.0f;   // metres between neighbouring samples
    glm::ivec3 samples{0};  // sample count along x, y, z
    float scale = 1.0f;
    std::vector<std::uint8_t> texels; // RGBA8, samples.x * samples.z * 6 * samples.y texels

    static constexpr int kFaces = 6;

    // Samples the box [minCorner, maxCorner] (world metres) every `spacing` metres, both corners
    // included (the far one rounded up to a whole step). An empty light list gives zero light.
    static LightVolume build(const std::vector<PointLight>& lights, const glm::vec3& minCorner,
                             const glm::vec3& maxCorner, float spacing);

    // The stored light at a sample for a face (0..5), back in light units.
    glm::vec3 at(int x, int y, int z, int face) const;
};
