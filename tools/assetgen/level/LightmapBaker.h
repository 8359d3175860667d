#pragma once

#include "level/LevelDescription.h"
#include "level/LevelGrid.h"

#include <vector>

// Bakes the level's top-down lightmap: the square world x, z in [-32, 32] seen from above, texel
// column i and row j (row 0 first in memory and in the file) centred on
// x = -32 + (i + 0.5) * 64 / size, z = -32 + (j + 0.5) * 64 / size. The shaders look it up at
// (world.xz + 32) / 64 for every model, so walls, roof, door, crate and key take the light of the
// floor next to them.
//
// RGB is light relative to open floor far from any wall (1.0): ambient occlusion darkens corners
// and the foot of walls, and each lava pit casts a warm orange glow that fades over a few metres
// along open floor (it does not shine through walls). Rock texels copy the nearest open texel, so
// filtering at a wall face never pulls in darkness from inside the rock. Alpha is 255.
class LightmapBaker {
  public:
    static constexpr int size = 1024;

    // size * size RGBA8 texels, row 0 first.
    static std::vector<unsigned char> bake(const LevelDescription& level, const LevelGrid& grid);

    // World x (or z) of the centre of texel column (or row) i.
    static float texelCentre(int i);
};
