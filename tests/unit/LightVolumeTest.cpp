/*
 * Checks LightVolume::build against a direct sum of point lights, evaluated at every lattice
 * sample and for each of six axis-facing faces. The first test rebuilds each sample's position
 * from the volume's origin and spacing, compares the stored value with loopLight within the
 * precision of square-root-coded texels, and expects scale to equal the largest channel seen. The
 * second test shows how the sample count along each axis rounds up to reach the far corner, and
 * that an empty light list gives zeros.
 */
#include "render/LightVolume.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// What the scene shader's light loop adds for a surface at p facing n.
glm::vec3 loopLight(const std::vector<PointLight>& lights, const glm::vec3& p, const glm::vec3& n) {
    // Each light adds its color times the clamped cosine between the face normal and the direction
    // to the light, divided by the constant, linear and quadratic attenuation terms in distance d;
    // a light behind the face adds nothing.
    glm::vec3 sum(0.0f);
    for (const PointLight& light : lights) {
        const glm::vec3 toLight = light.position - p;
        const float d = glm::length(toLight);
        const glm::vec3& k = light.attenuation;
        sum += light.color * std::max(glm::dot(n, toLight / d), 0.0f) / (k.x + k.y * d + k.z * d * d);
    }
    return sum;
}

// Index order +x, -x, +y, -y, +z, -z; the index is the face argument passed to volume.at, so a
// test reading face 5 reads the -z face.
const glm::vec3 kFaceNormals[LightVolume::kFaces] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                                     {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};

} // namespace

// Every sample holds the loop's sum for each face, to the precision of its square-root-coded texels.
TEST(LightVolume, SamplesHoldTheLightLoopsSumPerFace) {
    const std::vector<PointLight> lights = {
        {{1.0f, 0.5f, 0.1f}, {0.3f, 1.0f, -0.4f}, {1.0f, 0.2f, 0.05f}},
        {{0.2f, 0.4f, 1.0f}, {3.1f, 2.2f, 2.7f}, {1.0f, 0.7f, 0.3f}},
    };
    const LightVolume volume = LightVolume::build(lights, {-2.0f, -1.0f, -2.0f}, {4.0f, 3.0f, 3.0f}, 0.5f);
    // Counts run from origin to far corner at 0.5 spacing, both ends included: x spans -2..4, 12
    // steps, so 13; y spans -1..3, 8 steps, so 9; z spans -2..3, 10 steps, so 11.
    EXPECT_EQ(volume.samples, glm::ivec3(13, 9, 11));
    // Four texel entries per face per sample, six faces per sample.
    ASSERT_EQ(volume.texels.size(), 13u * 9u * 11u * 6u * 4u);
    float largest = 0.0f;
    for (int z = 0; z < volume.samples.z; ++z)
        for (int y = 0; y < volume.samples.y; ++y)
            for (int x = 0; x < volume.samples.x; ++x)
                for (int face = 0; face < LightVolume::kFaces; ++face) {
                    const glm::vec3 p = volume.origin + glm::vec3(x, y, z) * volume.spacing;
                    const glm::vec3 want = loopLight(lights, p, kFaceNormals[face]);
                    const glm::vec3 got = volume.at(x, y, z, face);
                    for (int c = 0; c < 3; ++c) {
                        // Half a step of the root: about 3% of a faint light, 0.4% of the strongest.
                        const float root = std::sqrt(want[c] / volume.scale);
                        // A value is stored as the square root of want/scale on a 255-step code,
                        // so half a code step moves the value by about scale·root/255, plus a
                        // small second-order term. For want equal to scale, root is 1 and the
                        // tolerance is about scale/255.
                        const float tolerance = volume.scale * (root + 0.5f / 255.0f) / 255.0f;
                        ASSERT_NEAR(got[c], want[c], tolerance) << x << " " << y << " " << z;
                        largest = std::max(largest, want[c]);
                    }
                }
    // scale is the largest channel of any face sum, so the brightest texel sits at the top of the
    // code range.
    EXPECT_FLOAT_EQ(volume.scale, largest);
}

TEST(LightVolume, NoLightsGiveDarknessAndAFarCornerIsRoundedUp) {
    // With no lights every face is dark. Along x the far corner 1.2 is 2.4 spacings from the
    // origin, rounded up to 3 steps, so 4 samples; y spans zero, so 1 sample; z spans 2 steps, so
    // 3 samples.
    const LightVolume volume = LightVolume::build({}, {0.0f, 0.0f, 0.0f}, {1.2f, 0.0f, 1.0f}, 0.5f);
    EXPECT_EQ(volume.samples, glm::ivec3(4, 1, 3));
    // (3, 0, 2) is the last sample on each axis, and face 5 is -z.
    EXPECT_EQ(volume.at(3, 0, 2, 5), glm::vec3(0.0f));
}
