#pragma once

#include "render/Model.h"

// The run's eight models in their files' coordinates, each named for what it is, loaded in a fixed
// order and followed by the console line "Models succesfully loaded". A model that fails to import
// has no meshes and draws nothing.
//
// Ownership: owns the models (each deletes its GL objects once); not copyable. Needs a current
// OpenGL context.
struct GameModels {
    GameModels();
    GameModels(const GameModels&) = delete;
    GameModels& operator=(const GameModels&) = delete;

    Model maze;
    Model key;
    Model roof;
    Model door;
    Model lava;
    Model crate;
    Model tv;
    Model endScreen;
};
