#pragma once

#include "game/Camera.h"
#include "game/DoorAnimation.h"
#include "game/FrameInput.h"
#include "game/GameEvent.h"
#include "game/GameRandom.h"
#include "game/GameState.h"
#include "game/LevelBodies.h"
#include "game/LevelLayout.h"
#include "game/Particle.h"
#include "game/PassMovement.h"
#include "game/VideoFrameClock.h"
#include "physics/PhysicsWorld.h"
#include "physics/Player.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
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
    // Where the session's own random numbers (the fountain's) start: the same setup and the same
    // passes give the same run, bit for bit.
    std::uint64_t randomStart = 1;
};

// What differs from one game to the next in the same window: where the key lies and where the new
// session's random numbers start.
struct NewGame {
    std::size_t keySpot = 0;
    std::uint64_t randomStart = 1;
};

// The setup of a new game after a run that started with `previous`: the same view and video, the
// player at the run's start, no flags set, the key spot and random numbers of `game`, and the
// animation clock going on from `clock` (seconds) so the lava does not jump.
SessionSetup newGameSetup(const SessionSetup& previous, const NewGame& game, float clock);

// A key spot for a new game that differs from the `previous` one, picked with `random` (any number).
std::size_t nextKeySpot(std::size_t previous, std::uint32_t random);

// The next game after one whose key lay at `previousKeySpot`, drawn from the generator that the
// window (or a test) keeps for the games it starts: a key spot other than the last, and a start for
// the new session's random numbers.
NewGame drawNewGame(std::size_t previousKeySpot, GameRandom& random);

class GameSession;

// Replaces `session` by a new game on the same level (newGameSetup with `game`), printing to
// `console`. The new session is built before the old one goes, so the old one stays if building
// fails; the new one keeps the old one's projection, which follows the window.
void startNewGame(std::unique_ptr<GameSession>& session, const LevelMeshes& meshes, const NewGame& game,
                  std::ostream& console);

// One run of the game: the state of the rules, the player, the physics world with the level's bodies
// and the crate, the door's animation and body, the camera at the player's eye, and the clocks the
// lava, the video and the fountain follow. update() advances all of it by one pass: it is the only
// way a run changes in play. The window's frame loop, the play-through tests, the state probe, the
// benchmarks and the soak drive it alike. What no player's input can do has its own two functions,
// placePlayer() and setProjection() (see there), for the window and for tools.
//
// A pass, in this order: the clicks since the last pass (aimed with the camera as it was), the
// countdown (its clock stands once the game is over, so a won game stays won), the view pointed by
// the input's aim or else turned by the mouse and the stick (neither once the game is over); then the
// movement (PassMovement: steps of at most PassMovement::kMaxStep, each the physics step and the
// player's move, or its stop once the game is over, followed by the trap and exit checks; after a
// trap reset the player stays at the start for the rest of the pass); then the fountain, the camera
// at the eye, the door's animation and, in the pass the animation ends, the door's body leaving the
// world; last the video and animation clocks. Console lines go to the stream given at construction,
// as the rules print them.
//
// Deterministic: the same setup and the same passes give bit-identical states and events (the
// fountain draws from the session's own generator).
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

    // One pass of `deltaTime` seconds. Returns what happened in it, in order; the list is valid
    // until the next call. A pass time that is not a positive finite number is refused: nothing
    // changes, the list is empty and refusal() says why.
    const GameEvents& update(const FrameInput& input, float deltaTime);
    // Why the last update was refused, or null when it ran.
    const char* refusal() const { return refused; }
    // Why a pass of `deltaTime` seconds would be refused, or null when it is a valid pass time.
    static const char* passTimeFault(float deltaTime);

    // Outside play, the one way to change a session between passes; no player's input does either.
    // Puts the player's capsule centre at `centre` (world space, metres) as a tool would (the frame
    // benchmark's walk, the soak, a test), with the eye above it at once; the player is in the air
    // there and falls from there in the next pass. The view keeps its direction: a pass's
    // FrameInput::aim points it.
    void placePlayer(const glm::vec3& centre);
    // The projection the view is drawn with from now on: the window's shape (full screen and back,
    // paused or not). It only shapes the picture: a click aims at the screen centre, which lies along
    // the view for every projection, so no pass runs differently for it.
    void setProjection(const glm::mat4& projection);

    const GameState& state() const { return gameState; }
    const Camera& camera() const { return view; }
    const Player& player() const { return *playerBody; }
    const PhysicsWorld& world() const { return *physics; }
    const LevelBodies& bodies() const { return level; }

    // The crate's pose this pass (world space); null while there is no crate body.
    const PhysicsBody* crate() const { return level.crate; }
    glm::mat4 doorModelMatrix() const { return door.modelMatrix(); }
    const DoorAnimation& doorAnimation() const { return door; }
    // Seconds played (what the countdown counts; it stands once the game is won or lost), the
    // animation clock (seconds), the video's frame.
    float elapsed() const { return played; }
    float clock() const { return animationClock; }
    std::size_t videoFrame() const { return video.getCurrentFrame(); }
    const ParticleArray& particles() const { return fountain; }
    // The session's own random numbers as they stand (the fountain's draws so far).
    const GameRandom& numbers() const { return random; }
    int passes() const { return passCount; }
    const SessionSetup& getSetup() const { return setup; }

  private:
    void click(std::ostream& console);
    // After one step of the pass's movement: its events, the steps' ground walked, the trap and the
    // exit. False once the player may move no further this pass (reset by a trap, or the exit reached).
    bool afterMove(const MoveStep& step, float& walked);
    void flushWalked(float& walked);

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
    GameRandom random;
    GameEvents events;
    const char* refused = nullptr;
};
