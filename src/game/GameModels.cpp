/*
 * Loads each game mesh from its asset file when the models are constructed, then prints one
 * console line after every loader has returned.
 */
#include "game/GameModels.h"

#include <iostream>

GameModels::GameModels()
    : maze("../../../assets/objects/maze.obj"), key("../../../assets/objects/key.obj"),
      roof("../../../assets/objects/roof_maze.obj"), door("../../../assets/objects/door_maze.obj"),
      lava("../../../assets/objects/lava.obj"), crate("../../../assets/objects/crate.obj"),
      tv("../../../assets/objects/tvPlane.obj"), endScreen("../../../assets/objects/endScreen.obj") {
    std::cout << "Models succesfully loaded" << std::endl;
}
