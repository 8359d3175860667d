#pragma once

#include "framework/Texture.h"

#include <memory>

// The run's eleven DDS textures, each named for what wears it, loaded in a fixed order with the
// console's two progress lines ("Lightmap successfully loaded" after the lightmap, "Textures
// successfully loaded" after the last). A texture that fails to load is invalid and binds nothing.
//
// Ownership: shares each texture (the framework's textures are reference-counted); not copyable.
// Needs a current OpenGL context.
struct GameTextures {
    explicit GameTextures(TextureUpload upload);
    GameTextures(const GameTextures&) = delete;
    GameTextures& operator=(const GameTextures&) = delete;

    std::shared_ptr<Texture> floorTiles;
    std::shared_ptr<Texture> key;
    std::shared_ptr<Texture> maze;
    std::shared_ptr<Texture> lightmap;
    std::shared_ptr<Texture> door;
    std::shared_ptr<Texture> lava;
    std::shared_ptr<Texture> crate;
    std::shared_ptr<Texture> gameOver;
    std::shared_ptr<Texture> youWon;
    std::shared_ptr<Texture> paused;
    std::shared_ptr<Texture> keyHud;
};
