/*
 * Computes on the CPU the unchanging light of the shaders. It bilinearly reads the top-down
 * lightmap a little off the surface and half-desaturates it, then applies a gain, the walls'
 * height shade and an ambient floor. Last, it adds each point light's Lambert term with the
 * light's own attenuation.
 */
#include "render/StaticLight.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// modelLoading.frag's and bakedLight's constants.
constexpr float kLightmapHalfExtent = 32.0f;
constexpr float kLightmapNudge = 0.05f;
constexpr float kLightmapGain = 0.95f;
constexpr float kAmbientFloor = 0.04f;

float smoothstep(float edge0, float edge1, float x) {
    // GLSL-style smoothstep: 0 below edge0, 1 above edge1, and a cubic ease between them.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Indices already in range return unchanged.
int wrapped(int i, int size) {
    if (i >= 0 && i < size)
        return i;
    // C++ % keeps the dividend's sign, so a negative index is shifted up. For example, -1 % 64 is
    // -1, which becomes 63.
    const int r = i % size;
    return r < 0 ? r + size : r;
}

} // namespace

StaticLight::StaticLight(std::vector<std::uint8_t> lightmap, int width, int height,
                         std::vector<PointLight> lights)
    : lightmap(std::move(lightmap)), width(width), height(height), lights(std::move(lights)) {
    // Too few bytes for width × height RGBA texels, or a non-positive size, empties the lightmap,
    // so lightmapAt reads black.
    if (width <= 0 || height <= 0 ||
        this->lightmap.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        this->lightmap.clear();
        this->width = 0;
        this->height = 0;
    }
}

glm::vec3 StaticLight::lightmapAt(const glm::vec2& uv) const {
    if (lightmap.empty())
        return glm::vec3(0.0f);
    // Subtracting 0.5 puts texel centres on whole numbers. For example, with width 64 and u = 0.5,
    // t = 31.5, so columns 31 and 32 are mixed equally.
    const glm::vec2 t = uv * glm::vec2(width, height) - 0.5f;
    const glm::vec2 base = glm::floor(t);
    const glm::vec2 f = t - base;
    const auto texel = [&](int i, int j) {
        const std::size_t k =
            (static_cast<std::size_t>(wrapped(j, height)) * static_cast<std::size_t>(width) +
             wrapped(i, width)) *
            4;
        return glm::vec3(lightmap[k], lightmap[k + 1], lightmap[k + 2]) / 255.0f;
    };
    const int i = static_cast<int>(base.x);
    const int j = static_cast<int>(base.y);
    return glm::mix(glm::mix(texel(i, j), texel(i + 1, j), f.x),
                    glm::mix(texel(i, j + 1), texel(i + 1, j + 1), f.x), f.y);
}

glm::vec3 StaticLight::operator()(const glm::vec3& position, const glm::vec3& normal) const {
    // Moves along the normal so that the lightmap is read just off the surface.
    const glm::vec3 nudged = position + normal * kLightmapNudge;
    glm::vec3 baked =
        lightmapAt((glm::vec2(nudged.x, nudged.z) + kLightmapHalfExtent) / (2.0f * kLightmapHalfExtent));
    // Half-way towards the brightest channel as grey: (1, 0, 0) becomes (1, 0.5, 0.5).
    baked = glm::mix(glm::vec3(std::max({baked.r, baked.g, baked.b})), baked, 0.5f);
    // 1 on upright walls and 0 on floors and roofs, so flat surfaces get a height shade of 1.
    const float wall = 1.0f - std::abs(normal.y);
    // On walls, light rises from 0.6 at the floor to full by 1.6 m, and falls back towards 0.6
    // between 3 and 6 m.
    const float heightShade = glm::mix(1.0f,
                                       glm::mix(0.6f, 1.0f, smoothstep(0.0f, 1.6f, position.y)) *
                                           glm::mix(1.0f, 0.6f, smoothstep(3.0f, 6.0f, position.y)),
                                       wall);
    glm::vec3 light = baked * kLightmapGain * heightShade + kAmbientFloor;
    for (const PointLight& lamp : lights) {
        const glm::vec3 toLight = lamp.position - position;
        const float distanceSquared = glm::dot(toLight, toLight);
        // Floors the squared distance so that a light exactly at the position doesn't divide by
        // zero.
        const float d = std::sqrt(std::max(distanceSquared, 1e-8f));
        const glm::vec3& k = lamp.attenuation;
        // Constant, linear and quadratic terms. The denominator is kept at 1e-4 or more, so the
        // factor stays finite.
        const float attenuation = 1.0f / std::max(k.x + k.y * d + k.z * distanceSquared, 1e-4f);
        // Surfaces facing away from the light get nothing.
        light += lamp.color * (std::max(glm::dot(normal, toLight / d), 0.0f) * attenuation);
    }
    return light;
}
