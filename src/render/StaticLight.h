#pragma once

#include "game/PointLight.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

// The light that never changes on the scene's stone, as modelLoading.frag (on a GPU) and
// bakedLight.frag light it: the top-down lightmap read just off the surface and half desaturated,
// times a gain and the walls' height shade, plus an ambient floor and the point lights' diffuse sum.
// What changes with the eye (the player's lamp, highlights, fog) is not part of it.
//
// The constants are the shaders' own; a test draws both and compares them.
//
// Pure logic: no GL calls. Holds a copy of the lightmap's texels.
class StaticLight {
  public:
    // `lightmap`: RGBA8 texels, `width` x `height`, row 0 first: the square world x, z in
    // [-32, 32] m, texel column i at x = -32 + (i + 0.5) * 64 / width (rows along z likewise).
    // A lightmap without texels reads as black.
    StaticLight(std::vector<std::uint8_t> lightmap, int width, int height, std::vector<PointLight> lights);

    // At a world position (metres) on a surface facing `normal` (unit).
    glm::vec3 operator()(const glm::vec3& position, const glm::vec3& normal) const;

    // The lightmap filtered between its four nearest texels at texture coordinates `uv`, repeating
    // past the edges, as a magnified texture is read.
    glm::vec3 lightmapAt(const glm::vec2& uv) const;

  private:
    std::vector<std::uint8_t> lightmap;
    int width;
    int height;
    std::vector<PointLight> lights;
};
