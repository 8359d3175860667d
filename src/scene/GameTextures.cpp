/*
 * Loads the eleven DDS textures in member order, all with the same upload setting. Two progress
 * lines are printed by wrapping the lightmap and the last texture, the key icon, in loaded(),
 * which prints and then passes the texture through unchanged.
 */
#include "scene/GameTextures.h"

#include <iostream>

namespace {

// The line is printed only after the texture has been constructed, so it reports that texture and
// precedes the next member's load.
std::shared_ptr<Texture> loaded(std::shared_ptr<Texture> texture, const char* what) {
    std::cout << what << " successfully loaded" << std::endl;
    return texture;
}

} // namespace

// Members initialise in declaration order, which this list matches, so the two lines follow the
// fourth and the eleventh loads.
GameTextures::GameTextures(TextureUpload upload)
    : floorTiles(std::make_shared<Texture>("assets/textures/floor_tiles.dds", upload)),
      key(std::make_shared<Texture>("assets/textures/key_diffuse.dds", upload)),
      maze(std::make_shared<Texture>("assets/textures/maze_diffuse.dds", upload)),
      lightmap(loaded(std::make_shared<Texture>("assets/textures/lightmap.dds", upload), "Lightmap")),
      door(std::make_shared<Texture>("assets/textures/door_diffuse.dds", upload)),
      lava(std::make_shared<Texture>("assets/textures/lava_diffuse.dds", upload)),
      crate(std::make_shared<Texture>("assets/textures/wood_texture.dds", upload)),
      gameOver(std::make_shared<Texture>("assets/textures/game_over_transparent.dds", upload)),
      youWon(std::make_shared<Texture>("assets/textures/you_won_transparent.dds", upload)),
      paused(std::make_shared<Texture>("assets/textures/paused_transparent.dds", upload)),
      keyHud(loaded(std::make_shared<Texture>("assets/textures/key_hud.dds", upload), "Textures")) {}
