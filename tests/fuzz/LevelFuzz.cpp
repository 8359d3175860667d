// Level files as vexa_assetgen reads them: parsed, cut into the grid, checked, and drawn as the map.
// Whatever the text, it ends in a rejection that says why, or in a map of the size the grid gives.

#include "level/LevelDescription.h"
#include "level/LevelGrid.h"
#include "level/LevelMap.h"
#include "level/LightmapBaker.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LevelDescription level;
    std::string error;
    if (!LevelDescription::parse(std::string(reinterpret_cast<const char*>(data), size), level, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    const LevelGrid grid(level);
    if (!grid.problems(level).empty())
        return 0;
    // Baking the real lightmap takes seconds; the map only reads it, so a flat grey one serves.
    static const std::vector<unsigned char> lightmap(
        static_cast<std::size_t>(LightmapBaker::size) * LightmapBaker::size * 4, 180);
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> rgb = LevelMap::draw(level, grid, lightmap, width, height);
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height * 3)
        std::abort();
    return 0;
}
