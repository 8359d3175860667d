#pragma once

#include "level/LevelDescription.h"
#include "level/LevelGrid.h"
#include "level/ObjModel.h"

// Builds every model the game loads from assets/objects, each in the coordinates the game draws it
// with (metres; see each builder for its local origin). Texture coordinates of the level geometry
// are in world metres, one texture repeat per `textureRepeat` metres, so walls, floors and pits
// share one texel density; props map their image once per face.
class LevelModels {
  public:
    static constexpr float textureRepeat = 2.0f;

    // The drawn door stops this far below the roof, so that sunk by the game's 5.95 m its top lies
    // just under the floor instead of fighting with it for the same depth.
    static constexpr float doorTopGap = 0.06f;

    // maze.obj, drawn at the origin: floors at y = 0, wall faces from the floor (or a pit floor) up
    // to the roof, pit sides and pit floors. Rock has no top: the roof covers it.
    static ObjModel maze(const LevelDescription& level, const LevelGrid& grid);
    // roof_maze.obj, drawn at (0, wallHeight, 0): one downward-facing plane at local y = 0 over the
    // whole grid.
    static ObjModel roof(const LevelGrid& grid);
    // door_maze.obj, drawn at the door position: a slab spanning x, from the floor (local y = -3)
    // to just under the roof.
    static ObjModel door(const LevelDescription& level);
    // lava.obj, drawn at each pool position (y = -1): the surface over exactly one pit's footprint,
    // unrotated, cut into small squares so a shader may ripple it.
    static ObjModel lava(const LevelDescription& level);
    // crate.obj, drawn at the crate body's pose: a box of the crate's half extents about its centre.
    static ObjModel crate(const LevelDescription& level);
    // tvPlane.obj: the screen quad in the model's x = 0 plane (see the builder for its mapping).
    static ObjModel tvPlane(const LevelDescription& level);
    // endScreen.obj: a 2 x 2 quad in the z = 0 plane facing +z.
    static ObjModel endScreen();
    // key.obj, drawn at a key spawn: an upright key about 1.2 m tall standing on its tip at the
    // origin, its ring in the y-z plane so it shows its face along the x-running corridors.
    static ObjModel key();
};
