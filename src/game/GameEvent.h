#pragma once

#include <glm/glm.hpp>

#include <vector>

// What happened in one pass of the game, for whoever reacts to it besides the console (sound,
// statistics, tests). The rules print their own console lines; events never replace them.
enum class GameEventType {
    KeyCollected, // a click picked the key up; position: the key's spot
    DoorRefused,  // a click on the closed door without the key; position: the click's hit point
    DoorOpening,  // a click with the key started the door; position: the door's rest position
    DoorOpened,   // the door finished sinking and its body left the world; position: the door
    CratePushed,  // a click pushed the crate; position: the crate's centre, amount: impulse (kg m/s)
    TrapReset,    // the player fell into a pit and was put back; position: where it fell
    KeyLost,      // the trap took the key; position: where the player fell
    Won,          // the player reached the exit; position: the player; amount: seconds played
    Lost,         // the countdown ran out; position: the player
    Jumped,       // a jump started; position: the player
    Landed,       // the player came down onto walkable ground; amount: downward speed (m/s) before
    Walked,       // the player walked on the ground this pass; amount: metres covered horizontally
};

struct GameEvent {
    GameEventType type;
    glm::vec3 position{0.0f}; // world space, metres
    float amount = 0.0f;      // see the type
};

using GameEvents = std::vector<GameEvent>;
