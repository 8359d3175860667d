#pragma once

#include <filesystem>

// Paints every texture the game loads from assets/textures except the baked lightmap, and the TV's
// video frames, and writes them below `assetsDir` (the project's assets folder or a stand-in):
// textures/{floor_tiles, maze_diffuse, door_diffuse, lava_diffuse, wood_texture, key_diffuse}.dds as
// DXT1, textures/{game_over_transparent, you_won_transparent, key_hud}.dds as DXT5, and
// videos/frames/frame_0001.png onwards. Folders are created as needed. Output is deterministic.
// Returns false (after printing what failed) when any file could not be written.
bool generateSurfaceAssets(const std::filesystem::path& assetsDir);
