/*
 * Maps u, v into a cells-by-cells grid that stb_perlin wraps at the same count, then stacks
 * octaves with halving weights, signed in fbm and folded by absolute value in turbulence.
 */
#include "images/TileNoise.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

// stb_perlin wraps only at powers of two up to 256 cells.
static int clampCells(int cells) {
    return std::clamp(cells, 1, 256);
}

float TileNoise::noise(float u, float v, int cells, float layer) {
    const int c = clampCells(cells);
    // Only the fraction counts, so u = 1.25 reads the same as u = 0.25.
    const float x = (u - std::floor(u)) * static_cast<float>(c);
    const float y = (v - std::floor(v)) * static_cast<float>(c);
    return stb_perlin_noise3(x, y, layer, c, c, 0);
}

float TileNoise::fbm(float u, float v, int cells, int octaves, float layer) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    int c = cells;
    for (int o = 0; o < octaves; ++o) {
        // With cells 4 and 3 octaves, the grids are 4, 8 and 16 cells at weights 1, 0.5 and 0.25,
        // and each octave reads a field 7.31 layers further on.
        sum += amplitude * noise(u, v, c, layer + 7.31f * static_cast<float>(o));
        total += amplitude;
        amplitude *= 0.5f;
        c = clampCells(c * 2);
    }
    return total > 0.0f ? sum / total * 1.6f : 0.0f;
}

float TileNoise::turbulence(float u, float v, int cells, int octaves, float layer) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    int c = cells;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * std::fabs(noise(u, v, c, layer + 5.17f * static_cast<float>(o)));
        total += amplitude;
        amplitude *= 0.5f;
        c = clampCells(c * 2);
    }
    return total > 0.0f ? std::min(1.0f, sum / total * 1.8f) : 0.0f;
}
