#pragma once

#include "game/GameState.h"

#include <glm/glm.hpp>

#include <iosfwd>

class Camera;
class PhysicsBody;
class PhysicsWorld;

// What a left click does. The cursor is captured for mouse look, so the player aims with the centre
// of the screen: a ray from the eye through it, cast into the physics world, and the closest surface
// it reaches decides three things independently of each other:
//  - key: a hit less than keyRadius from the key's spot picks the key up (once);
//  - door: a hit less than doorRadius from doorPosition starts the door with the key in hand, asks
//    for the key without it, and does nothing once the door is open;
//  - crate: a hit on the crate's body less than pushReach from the eye pushes the crate with an
//    impulse of pushImpulse along the ray (the hint is printed the first time only). The ray meets
//    the crate exactly where it meets the crate's box (PhysicsWorld::raycast), never beside it.
// The key has no body of its own: the floor under it is what the ray hits. Messages go to `out`, one
// a line, flushed. Works in every phase of the game, won or lost.
//
// Call it between physics steps, with the camera as it was when the click happened.

inline constexpr float rayLength = 100.0f;   // metres
inline constexpr float keyRadius = 2.0f;     // metres around the key's spot
inline constexpr float doorRadius = 6.0f;    // metres around doorPosition
inline constexpr float pushReach = 4.0f;     // metres from the eye
inline constexpr float pushImpulse = 100.0f; // kg m/s

// What one click did; several may be true at once.
struct ClickOutcome {
    bool hit = false;          // the ray reached a surface
    glm::vec3 point{0.0f};     // where, world space
    bool keyCollected = false; // the key was picked up
    bool doorOpening = false;  // the door started to sink (not when it was sinking already)
    bool doorRefused = false;  // the closed door asked for the key
    bool cratePushed = false;  // the crate took a push
};

// One click for a window of `windowWidth` x `windowHeight` pixels; `crate` is the crate's body in
// `world` (null: there is none to push).
ClickOutcome handleClick(GameState& state, PhysicsWorld& world, PhysicsBody* crate, const Camera& camera,
                         int windowWidth, int windowHeight, std::ostream& out);
