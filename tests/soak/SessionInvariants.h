#pragma once

#include "game/GameEvent.h"
#include "game/GameState.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class GameSession;
class PhysicsBody;

// One rule a pass broke: a short name that stays the same for the same rule, and what was seen.
struct Violation {
    std::string invariant;
    std::string detail;
};

// The rules every pass of a run must keep, checked after each GameSession::update against the state
// after the previous pass, with or without the countdown. World space, metres, seconds.
//
//  - everything the session holds (player, camera, crate, fountain, door, clocks, events) is finite;
//  - the player's capsule centre stays inside the level's box and at or above the trap height, never
//    reaches into a wall more than kWallTolerance, never stands in rock, and its feet are never
//    below the floor outside a pit; the eye is one metre above it; it moves no further sideways in a
//    pass than walking and sliding off an edge take it (a trap reset aside), and not at all once the
//    game is over; it crosses no pit on foot within a pass; a jump starts only from the ground, a
//    moment (the grace) after walking off it, or after a landing in the same pass, never in the drop
//    after a reset or a placement; a player that stands on something is on the ground (it does not
//    rest in place while its fall speed grows);
//  - the crate stays inside the level's box and out of rock; it reaches into a wall or below the
//    floor under it no more than kCrateTolerance, or for a moment of kCrateImpactTime after it
//    landed or hit a wall, no more than kCrateImpactDepth; it sleeps within kCrateSettle of the last
//    push, of the last time the player moved to or from near it (its capsule may wake it then), or
//    of the run's start;
//  - the door's body is in the world exactly while the door is not open; once open it stays open, and
//    it sinks only, within its travel; each of the door's events comes once per run;
//  - the key stays at its run's spot; it is taken only by a KeyCollected event and lost only by a
//    KeyLost event; a trap reset puts the player at the start without the key;
//  - a click pushes the crate only when its ray, from the eye along the view as it was before the
//    pass, meets the crate's box within reach;
//  - the game is won only with a Won event, inside the exit box, and stays won; it is lost only with
//    a Lost event once the countdown has run out (never without it) and stays lost; never both;
//  - the animation clock advances by exactly the pass time, the played time too until the game is
//    over and not at all from then on, the pass count by one.
class SessionInvariants {
  public:
    static constexpr float kWallTolerance = 0.02f; // metres; the controller keeps 0.01 m of skin
    // Metres: Bullet's boxes keep a 0.04 m margin, and the heavy crate wedged between the corridor's
    // walls as it tips presses a corner a few centimetres more into the floor until it slips.
    static constexpr float kCrateTolerance = 0.08f;
    static constexpr float kCrateImpactDepth = 0.2f; // metres a landing may press it in, for a moment
    static constexpr float kCrateImpactTime = 0.1f;  // seconds such a moment may last
    // Seconds after the last push: a push that tips the 4 m crate sets it rocking or falling over for
    // up to about four seconds, and Bullet lets a body sleep after two seconds at rest.
    static constexpr float kCrateSettle = 7.0f;
    static constexpr float kMoveTolerance = 0.1f; // metres beyond a pass's walk
    static constexpr float kStill = 1e-4f;        // metres: a player moved less stood still
    // Metres between the boxes of the player and the crate within which a move of the player's
    // capsule may wake the crate: Bullet pairs up bodies by boxes grown with their motion.
    static constexpr float kTouching = 1.0f;
    // Metres a capsule may fall in the jump's grace, with a little room for rounding.
    static constexpr float kGraceDrop = 0.5f * 30.0f * 0.1f * 0.1f + 0.05f;
    // Metres around a point that must all be over a pit for a walk across it to count as crossing it:
    // more than the capsule's radius, so walking past a pit's corner is not crossing it.
    static constexpr float kDeepInPit = 0.35f;
    // Metres the crate's box is grown by for the click's ray: rounding only.
    static constexpr float kRayTolerance = 0.01f;

    explicit SessionInvariants(const GameSession& session);

    // Checks the session after one pass of `deltaTime` seconds that returned `events`; appends what
    // it found broken to `found`.
    void afterPass(const GameSession& session, const GameEvents& events, float deltaTime,
                   std::vector<Violation>& found);

    // The driver changed the session between passes through its tools' seam (placed the player, set
    // the projection): the next pass is measured from there.
    void placed(const GameSession& session);

    // The deepest the player's capsule and the crate reached into the level so far, in metres.
    float deepestPlayer() const { return playerDeepest; }
    float deepestCrate() const { return crateDeepest; }

  private:
    struct Snapshot {
        GameState state;
        glm::vec3 player{0.0f};
        float doorOffset = 0.0f;
        float played = 0.0f;
        float clock = 0.0f;
        int passes = 0;
        bool onGround = false;
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f};
        bool crate = false;
        glm::mat4 cratePose{1.0f};
    };
    static Snapshot take(const GameSession& session);

    void checkFinite(const GameSession& session, const GameEvents& events,
                     std::vector<Violation>& found) const;
    void checkPlayer(const GameSession& session, const GameEvents& events, float deltaTime,
                     std::vector<Violation>& found);
    void checkCrate(const GameSession& session, const GameEvents& events, std::vector<Violation>& found);
    // Whether the player moved from `from` to `to` (capsule centres) with its capsule's box, anywhere
    // between the two, within kTouching of the crate's: its capsule wakes the crate then.
    static bool movedAgainst(const glm::vec3& from, const glm::vec3& to, const PhysicsBody& crate);
    void checkDoor(const GameSession& session, const GameEvents& events, std::vector<Violation>& found);
    void checkKeyAndGoal(const GameSession& session, const GameEvents& events,
                         std::vector<Violation>& found) const;
    void checkJumps(const GameSession& session, const GameEvents& events, std::vector<Violation>& found);
    void checkWalkOverPits(const GameSession& session, const GameEvents& events,
                           std::vector<Violation>& found) const;
    void checkPushes(const GameEvents& events, std::vector<Violation>& found) const;
    void checkClocks(const GameSession& session, float deltaTime, std::vector<Violation>& found) const;

    Snapshot previous;
    glm::vec3 levelMin{0.0f}; // the maze's box
    glm::vec3 levelMax{0.0f};
    float lastPush = 0.0f;   // played time of the last push (the run's start before any)
    float deepSince = -1.0f; // played time since when the crate reaches in deeper than the tolerance
    float playerDeepest = 0.0f;
    float crateDeepest = 0.0f;
    int doorOpenings = 0;
    int doorOpenedEvents = 0;
    bool mayJump = false;      // landed since the run's start, the last reset or placement
    float groundHeight = 0.0f; // capsule centre's height when last seen on the ground
    int restingPasses = 0;     // passes in a row the player stayed at one height
};
