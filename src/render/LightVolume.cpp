/*
 * Fills a LightVolume by summing every point light at every grid sample for six axis-facing
 * normals, then packs the floats into square-root-encoded RGBA8 texels. at() reverses that
 * encoding for one texel, and both go through texelIndex, so the build and the read agree on one
 * layout.
 */
#include "render/LightVolume.h"

#include "render/SplitWork.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives the flat texel index with face outermost, then y, then z, then x. For samples (4, 3, 5), x
// 1, y 2, z 3 and face 1, the layer is 1*3+2 = 5 and the index is (5*5+3)*4+1 = 113.
std::size_t texelIndex(const glm::ivec3& samples, int x, int y, int z, int face) {
    const std::size_t layer =
        static_cast<std::size_t>(face) * static_cast<std::size_t>(samples.y) + static_cast<std::size_t>(y);
    return (layer * static_cast<std::size_t>(samples.z) + static_cast<std::size_t>(z)) *
               static_cast<std::size_t>(samples.x) +
           static_cast<std::size_t>(x);
}

} // namespace

LightVolume LightVolume::build(const std::vector<PointLight>& lights, const glm::vec3& minCorner,
                               const glm::vec3& maxCorner, float spacing) {
    LightVolume volume;
    volume.origin = minCorner;
    volume.spacing = spacing;
    const glm::vec3 extent = glm::max(maxCorner - minCorner, glm::vec3(0.0f));
    // The epsilon keeps float error from adding a sample. An extent of 10 at spacing 2 gives
    // ceil(4.9999)+1 = 6 samples, at 0, 2, ..., 10, and a zero extent gives ceil(-0.0001)+1 = 1.
    volume.samples = glm::ivec3(glm::ceil(extent / spacing - 1e-4f)) + 1;
    const glm::ivec3& n = volume.samples;

    // Light per sample and face, in floats until the scale is known. The slices along z are shared
    // out among the processor's cores.
    std::vector<glm::vec3> light(static_cast<std::size_t>(n.x) * n.y * n.z * kFaces, glm::vec3(0.0f));
    // Each call covers the z slices firstSlice, firstSlice + stride, and so on, so calls with
    // different first slices write disjoint entries of light.
    const auto sampleSlices = [&](std::size_t firstSlice, std::size_t stride) {
        for (int z = static_cast<int>(firstSlice); z < n.z; z += static_cast<int>(stride)) {
            for (int y = 0; y < n.y; ++y) {
                for (int x = 0; x < n.x; ++x) {
                    const glm::vec3 p = minCorner + glm::vec3(x, y, z) * spacing;
                    glm::vec3 sum[kFaces] = {};
                    for (const PointLight& lamp : lights) {
                        const glm::vec3 toLight = lamp.position - p;
                        const float d = std::sqrt(glm::dot(toLight, toLight));
                        // The clamps keep a light that sits on a sample, or all-zero attenuation
                        // terms, from dividing by zero.
                        const glm::vec3 l = toLight / std::max(d, 1e-4f);
                        const glm::vec3& k = lamp.attenuation;
                        const glm::vec3 c = lamp.color / std::max(k.x + k.y * d + k.z * d * d, 1e-4f);
                        // max(dot(n, l), 0) for n = +x, -x, +y, -y, +z, -z.
                        for (int axis = 0; axis < 3; ++axis) {
                            // Even faces take the positive side of an axis and odd faces the
                            // negative side: l = (0.6, 0, -0.8) adds 0.6c to +x and 0.8c to -z.
                            sum[2 * axis] += c * std::max(l[axis], 0.0f);
                            sum[2 * axis + 1] += c * std::max(-l[axis], 0.0f);
                        }
                    }
                    for (int face = 0; face < kFaces; ++face)
                        light[texelIndex(n, x, y, z, face)] = sum[face];
                }
            }
        }
    };
    splitWork(sampleSlices);

    float largest = 0.0f;
    for (const glm::vec3& value : light)
        largest = std::max({largest, value.r, value.g, value.b});
    // With no light anywhere the scale stays 1, so the division below is defined and every colour
    // channel encodes as 0.
    volume.scale = largest > 0.0f ? largest : 1.0f;
    volume.texels.resize(light.size() * 4);
    for (std::size_t i = 0; i < light.size(); ++i) {
        // A channel at 0.04 of scale gives sqrt 0.2 * 255 + 0.5 = 51.5, stored as 51, and at()
        // returns (51/255)^2 * scale = 0.04 * scale.
        for (int channel = 0; channel < 3; ++channel)
            volume.texels[i * 4 + channel] =
                static_cast<std::uint8_t>(std::sqrt(light[i][channel] / volume.scale) * 255.0f + 0.5f);
        volume.texels[i * 4 + 3] = 255;
    }
    return volume;
}

glm::vec3 LightVolume::at(int x, int y, int z, int face) const {
    const std::size_t i = texelIndex(samples, x, y, z, face) * 4;
    const glm::vec3 encoded = glm::vec3(texels[i], texels[i + 1], texels[i + 2]) / 255.0f;
    return encoded * encoded * scale;
}
