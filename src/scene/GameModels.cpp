#include "scene/GameModels.h"

#include "framework/AssetLocator.h"

#include <iostream>

namespace {

// The model's full path, found from the executable's folder wherever the game was started.
std::string object(const char* file) {
    return AssetLocator::forThisProgram().filePath(std::string("assets/objects/") + file);
}

} // namespace

GameModels::GameModels()
    : maze(object("maze.obj")), key(object("key.obj")), roof(object("roof_maze.obj")),
      door(object("door_maze.obj")), lava(object("lava.obj")), crate(object("crate.obj")),
      tv(object("tvPlane.obj")), endScreen(object("endScreen.obj")) {
    std::cout << "Models succesfully loaded" << std::endl;
}
