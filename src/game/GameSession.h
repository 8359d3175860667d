#pragma once

#include "game/DoorAnimation.h"
#include "game/FrameInput.h"
#include "game/GameEvent.h"
#include "game/GameState.h"
#include "game/LevelBodies.h"
#include "game/LevelLayout.h"
#include "physics/PhysicsWorld.h"
#include "physics/Player.h"
#include "render/Camera.h"
#include "render/Particle.h"
#include "render/VideoFrameClock.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <iosfwd>
#include <memory>

// How a run starts. The defaults are a player's run; tests and tools fix more.
struct SessionSetup {
    std::size_t keySpot = 0;                  // index into keySpawnPositions
    glm::vec3 playerStart = runStartPosition; // capsule centre
    GameState flags;                          // flags already set at the start (the key spot is keySpot's)
    // The view: vertical field of view (degrees), clip distances (metres), aspect = width / height
    // of the window the clicks aim in, and the start direction (degrees).
    float fov = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 100.0f;
    int viewWidth = 1280;
    int viewHeight = 768;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float clockStart = 0.0f;     // seconds on the animation clock (lava) at the start
    std::size_t videoFrames = 0; // frames of the TV's looping video
    int videoFramesPerSecond = 24;
    bool countdown = true; // false: the clock never runs out (long test runs)
};

// The setup of a new game after a run that started with `previous`: the same view and video, the
// player at the run's start, no flags set, the key at `keySpot`, and the animation clock going on
// from `clock` (seconds) so the lava does not jump.
SessionSetup newGameSetup(const SessionSetup& previous, std::size_t keySpot, float clock);

// A key spot for a new game that differs from the `previous` one, picked with `random` (any
// non-negative number, e.g. from rand()).
std::size_t nextKeySpot(std::size_t previous, unsigned int random);

class GameSession;

// Replaces `session` by a new game on the same level (newGameSetup with `keySpot`), printing to
// `console`. The old session, with its physics world, goes first; the new one keeps the old camera's
// projection, which follows the window.
void startNewGame(std::unique_ptr<GameSession>& session, const LevelMeshes& meshes, std::size_t keySpot,
                  std::ostream& console);

// One run of the game: the state of the rules, the player, the physics world with the level's bodies
// and the crate, the door's animation and body, the camera at the player's eye, and the clocks the
// lava, the video and the fountain follow. update() advances all of it by one pass; nothing else
// does. The window's frame loop, the play-through tests, the state probe and the soak drive it alike.
//
// A pass, in this order: the clicks since the last pass (aimed with the camera as it was), the
// countdown, the view turned by the mouse and the stick (not once the game is over), the physics
// step, the fountain, the player's move (or stop once the game is over), the trap and exit checks, the
// camera at the eye, the door's animation and, in the pass the animation ends, the door's body leaving
// the world; last the video and animation clocks. Console lines go to the stream given at
// construction, as the rules print them.
//
// Drawing reads the session through its const accessors and changes nothing in it.
//
// Ownership: owns its world, bodies, player and clocks; keeps the collision meshes it was given
// (shared). Not copyable: the world's bodies point into it.
class GameSession {
  public:
    // The eye is one metre above the player's capsule centre.
    static constexpr glm::vec3 kEyeAbovePlayer{0.0f, 1.0f, 0.0f};

    GameSession(const LevelMeshes& meshes, const SessionSetup& setup, std::ostream& console);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One pass of `deltaTime` seconds (> 0). Returns what happened in it, in order; the list is
    // valid until the next call.
    const GameEvents& update(const FrameInput& input, float deltaTime);

    const GameState& state() const { return gameState; }
    const Camera& camera() const { return view; }
    // The window changes the projection (full screen) and tools aim the view through this.
    Camera& camera() { return view; }
    const Player& player() const { return *playerBody; }
    // Tools place the player through this (teleport).
    Player& player() { return *playerBody; }
    const PhysicsWorld& world() const { return *physics; }
    const LevelBodies& bodies() const { return level; }

    // The crate's pose this pass (world space); null while there is no crate body.
    const PhysicsBody* crate() const { return level.crate; }
    glm::mat4 doorModelMatrix() const { return door.modelMatrix(); }
    const DoorAnimation& doorAnimation() const { return door; }
    // Seconds played (what the countdown counts), the animation clock (seconds), the video's frame.
    float elapsed() const { return played; }
    float clock() const { return animationClock; }
    std::size_t videoFrame() const { return video.getCurrentFrame(); }
    const ParticleArray& particles() const { return fountain; }
    int passes() const { return passCount; }
    const SessionSetup& getSetup() const { return setup; }

  private:
    void click(std::ostream& console);

    std::ostream& console;
    SessionSetup setup;
    GameState gameState;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<Player> playerBody;
    LevelBodies level;
    Camera view;
    DoorAnimation door;
    VideoFrameClock video;
    ParticleArray fountain{};
    float played = 0.0f;
    float animationClock;
    int passCount = 0;
    GameEvents events;
};
