#pragma once

#include <glm/glm.hpp>

#include <array>

// Every fixed place of the level, in one file: where the player starts and is put back, where the
// key may lie, the lava pools and their lights, the door, the exit, the crate, the roof, the TV, the
// fountain and the box the precomputed lava light covers. The rules, the physics bodies, the scene,
// the sound and the asset generator's agreement check all read them from here, so moving a place is
// one edit here plus the level file (the generator refuses a level file that disagrees).
//
// World space: metres, y up, the maze's floor at y = 0, the map a 64 m square centred on the origin.

// Where a run starts the player (capsule centre): it drops onto the floor from there.
inline constexpr glm::vec3 runStartPosition(-19.5f, 2.0f, 0.0f);
// Where a trap puts the player back: 1 m lower than the run's start.
inline constexpr glm::vec3 startPosition(-19.5f, 1.0f, 0.0f);
// A capsule centre below this height is in a lava pit.
inline constexpr float trapHeight = -1.0f;

// The four spots the key may lie at (on the floor), in a fixed order; a run picks one.
inline constexpr std::array<glm::vec3, 4> keySpawnPositions{{
    {-14.0f, 0.0f, -14.5f},
    {0.0f, 0.0f, -13.5f},
    {13.0f, 0.0f, -13.5f},
    {14.0f, 0.0f, 21.0f},
}};

// The exit door's rest (closed) position: the centre of its model.
inline constexpr glm::vec3 doorPosition(3.5f, 3.0f, 24.0f);

// An axis-aligned box; points on its faces are inside.
struct ExitArea {
    glm::vec3 min;
    glm::vec3 max;
    bool contains(const glm::vec3& point) const;
};
// The exit room's floor area behind the door, up to 1.5 m above the floor.
inline constexpr ExitArea exitArea{{1.0f, 0.0f, 25.0f}, {5.0f, 1.5f, 28.0f}};

// One lava surface: the lava model's origin, and whether the model is turned 90 degrees about +Y.
struct LavaPool {
    glm::vec3 position;
    bool rotated;
};
// The seven pools in their fixed order; the lights and the sounds follow it.
inline constexpr std::array<LavaPool, 7> lavaPools{{
    {{-20.6f, -1.0f, 14.6f}, false},
    {{-6.9f, -1.0f, 6.0f}, false},
    {{-1.0f, -1.0f, -7.0f}, true},
    {{-6.9f, -1.0f, -13.0f}, false},
    {{-20.6f, -1.0f, -13.0f}, false},
    {{20.6f, -1.0f, -13.0f}, false},
    {{20.6f, -1.0f, 13.0f}, false},
}};
// Each pool's point light hangs this far above the pool.
inline constexpr glm::vec3 lavaLightLift(0.0f, 2.0f, 0.0f);

// The crate: a solid box of wood-like density that blocks the corridor west of the door.
inline constexpr glm::vec3 crateHalfExtents(0.6f, 2.0f, 2.2f);
inline constexpr glm::vec3 crateStart(-3.0f, 2.1f, 13.8f); // centre
inline constexpr float crateDensity = 10.0f;               // kg/m³: 211.2 kg

// The roof model sits on top of the 6 m walls.
inline constexpr glm::vec3 roofPosition(0.0f, 6.0f, 0.0f);

// The TV: a quad in its model's x = 0 plane, stood upright (model y becomes world z, model z world -y)
// and scaled to a screen in the world plane x = -11.2288, 3 m up, facing -X.
inline constexpr glm::vec3 tvPosition(-11.2288f, 3.0f, 0.0f);
inline constexpr glm::vec3 tvScale(0.5f, 0.75f, 0.5f);

// The particle fountain stands on the exit room's floor.
inline constexpr glm::vec3 particleOrigin(3.5f, 0.0f, 26.5f);

// The box the precomputed lava light covers: the whole map from the pit floors to the roof.
inline constexpr glm::vec3 lightVolumeMin(-32.0f, -1.5f, -32.0f);
inline constexpr glm::vec3 lightVolumeMax(32.0f, 6.5f, 32.0f);
inline constexpr float lightVolumeSpacing = 0.5f;

// Model matrices of the placed models.
glm::mat4 roofModelMatrix();
glm::mat4 tvModelMatrix();
glm::mat4 lavaModelMatrix(const LavaPool& pool);
