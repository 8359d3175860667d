#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

// The level as a designer writes it: a small text file of one statement per line (see
// assets/level/maze.txt and assets/README.md for the format). All values are world coordinates in
// metres, y up, the floor top at y = 0; rectangles are given on the ground plane as x0 z0 x1 z1.
//
// parse() accepts the text or explains, with the line number, why it does not; it never throws.
// Everything it accepts fits the 64 m world square: positions, heights and the ground areas of the
// props lie within +-32 m and no size exceeds 64 m, so every loop over a size is bounded and every
// map coordinate fits an int.
// A parsed description is plain data: the mesh builders, the lightmap baker and the map read it.
class LevelDescription {
  public:
    // An axis-aligned rectangle on the ground plane, min <= max on both axes after parsing.
    struct Rect {
        float x0 = 0.0f;
        float z0 = 0.0f;
        float x1 = 0.0f;
        float z1 = 0.0f;
        bool contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    };

    // One lava pool: its surface is drawn at `position` (y = -1) and the maze has a pit exactly under
    // the surface's footprint. `rotated` turns the footprint 90 degrees about +y.
    struct Pool {
        glm::vec3 position{0.0f};
        bool rotated = false;
        int line = 0;
    };

    std::vector<Rect> floors; // open floor: rooms and corridors; everything else is rock
    std::vector<Rect> walls;  // rock blocks placed over open floor
    std::vector<Pool> pools;
    glm::vec2 lavaSize{3.0f, 4.0f}; // lava surface footprint along its own x and z, metres
    float pitDepth = 3.0f;          // pit floor below the floor top, metres

    glm::vec3 doorPosition{0.0f};   // centre of the closed door
    glm::vec2 doorSize{3.2f, 0.3f}; // width along x, thickness along z

    glm::vec3 cratePosition{0.0f};
    glm::vec3 crateHalfExtents{0.5f};

    glm::vec3 tvPosition{0.0f};   // centre of the screen, which lies in the plane x = tvPosition.x
    glm::vec2 tvSize{2.4f, 1.8f}; // width along z, height along y, metres

    glm::vec3 startPosition{0.0f}; // capsule centre at the start of a run
    glm::vec3 resetPosition{0.0f}; // capsule centre after a trap
    std::vector<glm::vec3> keys;   // key spawns, resting points on the floor
    Rect exitArea;
    glm::vec2 fountainCentre{0.0f};
    float fountainSpread = 0.0f; // particles rise within +-spread of the centre on x and z

    // Square world footprint that the lightmap covers: x and z in [-worldHalfSize, worldHalfSize].
    static constexpr float worldHalfSize = 32.0f;
    // Height of every wall; the roof model is drawn at this height.
    static constexpr float wallHeight = 6.0f;
    // The game draws every lava surface at this height.
    static constexpr float lavaHeight = -1.0f;

    // Footprint of a pool's pit on the ground plane.
    Rect poolFootprint(const Pool& pool) const;

    // Parses the whole text. On failure returns false and sets `error` to one line naming the line
    // number and the problem; `out` is then unspecified.
    static bool parse(const std::string& text, LevelDescription& out, std::string& error);
};
