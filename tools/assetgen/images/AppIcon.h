#pragma once

#include <filesystem>

// The program's icon for desktop menus: the golden key lying across a dark stone tile lit by lava
// from below, drawn afresh at each size (not scaled down) so small sizes stay crisp. Writes
// icons/vexa_<size>.png (RGBA, transparent corners) below `assetsDir` for 48, 128 and 256 pixels.
// Deterministic. Returns false (after printing what failed) when a file could not be written.
bool generateAppIcons(const std::filesystem::path& assetsDir);
