#pragma once

// Seamlessly tiling gradient noise for texture painting, built on stb_perlin's wrapping noise.
//
// Coordinates u and v are in texture space, one tile = [0, 1) on each axis; the result repeats
// exactly with period 1 in u and v. `cells` is the number of noise cells across one tile at the
// first octave (a power of two); each further octave doubles it (at most 256 cells per tile in
// total). `layer` picks an independent noise field (any float; fields with layers a few units apart
// are unrelated).
class TileNoise {
  public:
    // Plain noise, roughly -1..1.
    static float noise(float u, float v, int cells, float layer);
    // Fractal sum of `octaves` noise layers with halving amplitude, normalised to roughly -1..1.
    static float fbm(float u, float v, int cells, int octaves, float layer);
    // Fractal sum of |noise|, 0..1: creases and veins.
    static float turbulence(float u, float v, int cells, int octaves, float layer);
};
