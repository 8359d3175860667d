#pragma once

#include "level/LevelDescription.h"
#include "level/LevelGrid.h"

#include <filesystem>
#include <vector>

// A top-down picture of the level for the README and for designers: x to the right, z downwards
// (the first image row is the smallest z), `pixelsPerMetre` pixels per metre over the grid plus a
// margin. Rock is dark, open floor light and shaded by the baked lightmap, pits orange; the door,
// exit area, fountain, crate, TV screen, key spawns (K1..K4 in file order) and the start with its
// view direction are drawn on top, labelled.
class LevelMap {
  public:
    static constexpr int pixelsPerMetre = 10;

    // RGB8 pixels, first row first; width and height are set to the image size.
    static std::vector<unsigned char> draw(const LevelDescription& level, const LevelGrid& grid,
                                           const std::vector<unsigned char>& lightmapRgba, int& width,
                                           int& height);

    // draw() written as a PNG. False with a message when the file cannot be written.
    static bool write(const std::filesystem::path& path, const LevelDescription& level, const LevelGrid& grid,
                      const std::vector<unsigned char>& lightmapRgba);
};
