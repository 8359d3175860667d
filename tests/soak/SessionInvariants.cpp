/*
 * Checks after every pass of a GameSession that the game's rules still hold, adding one Violation
 * per broken rule to a caller's list. The constructor takes a first Snapshot and finds the level's
 * bounding box from the maze mesh. afterPass compares the session with the Snapshot from before
 * the pass and then replaces it; placed must be called whenever the player is moved between
 * passes, so that the move is not judged as a walk. Some checks keep state across passes: the time
 * of the last push, how long the crate has been deep, whether a jump is allowed and from what
 * height, the door's event counts and the deepest penetrations seen.
 */
#include "SessionInvariants.h"

#include "StaticGeometryProbe.h"

#include "game/DoorAnimation.h"
#include "game/GameRules.h"
#include "game/GameSession.h"
#include "game/LevelLayout.h"
#include "game/PointerInteraction.h"
#include "physics/CollisionMesh.h"
#include "physics/PhysicsBody.h"
#include "physics/Player.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAabbUtil2.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Six significant digits keep the numbers in violation messages short.
std::string text(const glm::vec3& v) {
    std::ostringstream out;
    out.precision(6);
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

// Folds every part into one stream. Floats print with six significant digits and bools print as 1
// or 0.
template <typename... Parts> std::string say(const Parts&... parts) {
    std::ostringstream out;
    out.precision(6);
    (out << ... << parts);
    return out.str();
}

bool finite(float v) {
    return std::isfinite(v);
}

// Fails as soon as one component is NaN or infinite.
template <int N> bool finite(const glm::vec<N, float>& v) {
    for (int i = 0; i < N; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

// A quaternion is judged by its four components.
bool finite(const glm::quat& q) {
    return finite(glm::vec4(q.x, q.y, q.z, q.w));
}

// Inclusive on both ends: a point exactly on the box's face counts as inside.
bool inside(const glm::vec3& p, const glm::vec3& min, const glm::vec3& max) {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
}

std::size_t count(const GameEvents& events, GameEventType type) {
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [type](const GameEvent& e) { return e.type == type; }));
}

// The pointer points into `events` and is valid only while that container is unchanged.
const GameEvent* first(const GameEvents& events, GameEventType type) {
    const auto at =
        std::find_if(events.begin(), events.end(), [type](const GameEvent& e) { return e.type == type; });
    return at == events.end() ? nullptr : &*at;
}

// Only the maze, roof and door count as level geometry, so the crate and the player never count as
// walls for each other. A probe is built afresh for each check that needs one.
StaticGeometryProbe probeOf(const GameSession& session) {
    const LevelBodies& level = session.bodies();
    return StaticGeometryProbe(session.world(), {level.maze, level.roof, level.door});
}

// Half the player's capsule, from its centre to the bottom of its feet.
constexpr float kFeetBelowCentre = 0.5f * Player::kHeight + Player::kRadius;
// Floors are looked for from this high: above every floor, below the lowest ceiling.
constexpr float kAboveFloors = 0.5f;

} // namespace

// The first Snapshot becomes `previous`, so the first afterPass compares against the session as it
// was handed in.
SessionInvariants::SessionInvariants(const GameSession& session) : previous(take(session)) {
    const PhysicsBody* maze = session.bodies().maze;
    const CollisionMesh* mesh = maze ? maze->getMesh() : nullptr;
    // With no maze or an empty mesh, levelMin and levelMax keep their initial values.
    if (mesh && !mesh->getPoints().empty()) {
        levelMin = levelMax = mesh->getPoints().front();
        for (const glm::vec3& p : mesh->getPoints()) {
            levelMin = glm::min(levelMin, p);
            levelMax = glm::max(levelMax, p);
        }
        // Only the maze's position is added; its rotation is not applied to the points.
        levelMin += maze->getPosition();
        levelMax += maze->getPosition();
    }
    // The crate gets kCrateSettle seconds from the start to fall asleep, just as it does after a
    // push.
    lastPush = session.elapsed();
    // The first jump is judged against the height at which the player starts.
    groundHeight = session.player().getPosition().y;
}

SessionInvariants::Snapshot SessionInvariants::take(const GameSession& session) {
    Snapshot s;
    s.state = session.state();
    s.player = session.player().getPosition();
    s.doorOffset = session.doorAnimation().getOffset();
    s.played = session.elapsed();
    s.clock = session.clock();
    s.passes = session.passes();
    s.onGround = session.player().isOnGround();
    s.eye = session.camera().getPosition();
    s.forward = session.camera().getForward();
    if (const PhysicsBody* crate = session.crate()) {
        s.crate = true;
        s.cratePose = crate->getPoseMatrix();
    }
    return s;
}

void SessionInvariants::placed(const GameSession& session) {
    // Taken away from beside the crate, the player's capsule wakes it.
    if (session.crate() && movedAgainst(previous.player, session.player().getPosition(), *session.crate()))
        lastPush = session.elapsed();
    // Put somewhere, the player is in the air there until it lands.
    if (session.player().getPosition() != previous.player) {
        // Until it lands again, a jump counts as one started in mid-air.
        mayJump = false;
        restingPasses = 0;
    }
    // A new Snapshot is needed here; otherwise the next pass would measure its move from the old
    // spot.
    previous = take(session);
}

// Runs every check in a fixed order and then takes a new Snapshot, so each check sees the state
// from before the pass in `previous`.
void SessionInvariants::afterPass(const GameSession& session, const GameEvents& events, float deltaTime,
                                  std::vector<Violation>& found) {
    // The count before checkFinite shows whether that check added anything.
    const std::size_t before = found.size();
    checkFinite(session, events, found);
    // Geometry tests on numbers that are not finite say nothing more.
    if (found.size() == before) {
        checkPlayer(session, events, deltaTime, found);
        checkCrate(session, events, found);
    }
    // These checks read flags, counters and events rather than positions, so they still run when
    // some number is not finite.
    checkDoor(session, events, found);
    checkKeyAndGoal(session, events, found);
    checkJumps(session, events, found);
    checkWalkOverPits(session, events, found);
    checkPushes(events, found);
    checkClocks(session, deltaTime, found);
    // Taken last: a Snapshot taken any earlier would make later checks compare the pass with
    // itself.
    previous = take(session);
}

// Each failed require adds one violation. All particles share one violation, and so do all events.
void SessionInvariants::checkFinite(const GameSession& session, const GameEvents& events,
                                    std::vector<Violation>& found) const {
    const auto require = [&found](bool ok, const char* what) {
        if (!ok)
            found.push_back({"everything is finite", say(what, " is not finite")});
    };
    const Player& player = session.player();
    require(finite(player.getPosition()), "the player's position");
    require(finite(player.getVelocity()), "the player's velocity");
    const Camera& camera = session.camera();
    require(finite(camera.getPosition()), "the eye");
    require(finite(camera.getYaw()) && finite(camera.getPitch()), "the view's direction");
    require(finite(camera.getForward()), "the view's forward vector");
    if (const PhysicsBody* crate = session.crate()) {
        require(finite(crate->getPosition()), "the crate's position");
        require(finite(crate->getRotation()), "the crate's orientation");
        require(finite(crate->getLinearVelocity()), "the crate's velocity");
        require(finite(crate->getAngularVelocity()), "the crate's spin");
    }
    // The && stops testing once one particle has failed.
    bool particles = true;
    for (const Particle& p : session.particles())
        particles =
            particles && finite(p.position) && finite(p.velocity) && finite(p.color) && finite(p.life);
    require(particles, "a particle");
    require(finite(session.doorAnimation().getOffset()), "the door's offset");
    require(finite(session.elapsed()) && finite(session.clock()), "a clock");
    bool eventsFinite = true;
    for (const GameEvent& e : events)
        eventsFinite = eventsFinite && finite(e.position) && finite(e.amount);
    require(eventsFinite, "an event's position or amount");
}

void SessionInvariants::checkPlayer(const GameSession& session, const GameEvents& events, float deltaTime,
                                    std::vector<Violation>& found) {
    const glm::vec3 at = session.player().getPosition();
    if (!inside(at, levelMin, levelMax))
        found.push_back(
            {"the player stays inside the level",
             say("player at ", text(at), ", the level spans ", text(levelMin), " to ", text(levelMax))});
    // A fall below trapHeight should have been reset in the same pass.
    if (at.y < trapHeight)
        found.push_back({"the player stays above the trap height", say("player at ", text(at))});

    const StaticGeometryProbe probe = probeOf(session);
    // playerDeepest keeps the worst depth seen, including depths under the tolerance.
    const float depth = probe.penetration(*session.player().getController().getBody());
    playerDeepest = std::max(playerDeepest, depth);
    if (depth > kWallTolerance)
        found.push_back({"the player stays out of walls", say("the capsule at ", text(at), " reaches ", depth,
                                                              " m into the level's geometry")});
    if (probe.insideRock(at))
        found.push_back(
            {"the player stays out of rock", say("the capsule's centre at ", text(at), " is in rock")});
    // Only feet below y = 0 by more than the tolerance are checked against a floor probed from
    // above.
    const float feet = at.y - kFeetBelowCentre;
    if (feet < -kWallTolerance) {
        // The probe starts at kAboveFloors and searches down kAboveFloors - trapHeight + 10
        // metres. If trapHeight were -5, it would search 15.5 m, down to y = -15.
        const auto floor = probe.floorBelow({at.x, kAboveFloors, at.z}, kAboveFloors - trapHeight + 10.0f);
        // With no floor found the player is over a pit, and falling there is allowed.
        if (floor && *floor > feet + kWallTolerance)
            found.push_back(
                {"the player's feet stay above the floor outside a pit",
                 say("feet at y = ", feet, " below the floor at y = ", *floor, ", player at ", text(at))});
    }

    const glm::vec3 eye = session.camera().getPosition();
    // Exact equality: the eye must be derived from this pass's final position, not lag behind it.
    if (eye != at + GameSession::kEyeAbovePlayer)
        found.push_back(
            {"the eye is one metre above the player", say("eye ", text(eye), ", player ", text(at))});

    // A trap reset moves the player to the start, so its move is not judged as a walk.
    if (count(events, GameEventType::TrapReset) == 0) {
        const float moved = glm::length(glm::vec2(at.x - previous.player.x, at.z - previous.player.z));
        // Sliding off an edge turns part of a fall into a sideways move.
        const float drop = std::max(previous.player.y - at.y, 0.0f);
        // With a move speed of 5 m/s and a 1/60 s pass, the limit is about 0.083 m, plus any
        // height lost and kMoveTolerance.
        const float walk = Player::kMoveSpeed * deltaTime + drop + kMoveTolerance;
        if (moved > walk)
            found.push_back({"the player moves no further than it walks",
                             say("moved ", moved, " m sideways in ", deltaTime, " s, from ",
                                 text(previous.player), " to ", text(at))});
    }
    // Exact equality: once won or lost, not even a tiny drift is allowed.
    if ((previous.state.gameWon || previous.state.gameLost) && at != previous.player)
        found.push_back({"a game over holds the player still",
                         say("moved from ", text(previous.player), " to ", text(at))});

    // Blocked from below, whatever blocks it, the player stands: its fall speed must not grow while
    // it stays where it is. Two passes at one height: one long pass may rise and fall back to where
    // it began, but no flight comes back to a height a second time.
    const float fallSpeed = -session.player().getVelocity().y;
    // Within a millimetre of the last height, with no reset or jump in this pass, counts as still.
    const bool still = std::abs(at.y - previous.player.y) < 1e-3f &&
                       count(events, GameEventType::TrapReset) == 0 &&
                       count(events, GameEventType::Jumped) == 0;
    restingPasses = still ? restingPasses + 1 : 0;
    // Two still passes in a row with a fall speed above a fifth of gravity means the player is
    // held up but not counted as grounded.
    if (restingPasses >= 2 && fallSpeed > 0.2f * Player::kGravity)
        found.push_back({"a player standing on something is on the ground",
                         say("resting at ", text(at), " with a fall speed of ", fallSpeed, " m/s")});
}

void SessionInvariants::checkCrate(const GameSession& session, const GameEvents& events,
                                   std::vector<Violation>& found) {
    const PhysicsBody* crate = session.crate();
    if (!crate)
        return;
    // Either a click push or the player's capsule passing near the crate restarts the settle
    // timer.
    if (count(events, GameEventType::CratePushed) > 0 ||
        movedAgainst(previous.player, session.player().getPosition(), *crate))
        lastPush = session.elapsed();
    const glm::vec3 centre = crate->getPosition();
    if (!inside(centre, levelMin, levelMax))
        found.push_back({"the crate stays inside the level", say("crate at ", text(centre))});

    const StaticGeometryProbe probe = probeOf(session);
    if (probe.insideRock(centre))
        found.push_back(
            {"the crate stays out of rock", say("the crate's centre at ", text(centre), " is in rock")});

    // How deep it reaches into the level: its contacts with walls, and corners under the floor.
    float depth = probe.penetration(*crate);
    std::string where = say("the crate at ", text(centre), " reaches ", depth, " m into the level");
    const glm::mat4 pose = crate->getPoseMatrix();
    // Bits 0, 1 and 2 of the corner index choose the sign on x, y and z, so 0 to 7 covers all
    // eight corners.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 p = glm::vec3(pose * glm::vec4(sign * crateHalfExtents, 1.0f));
        // Only corners below y = -kCrateTolerance are probed for a floor.
        if (p.y >= -kCrateTolerance)
            continue;
        // The search reaches down to a metre below the level's lowest point.
        const auto floor = probe.floorBelow({p.x, kAboveFloors, p.z}, kAboveFloors - levelMin.y + 1.0f);
        // Whichever is deeper, the wall contact or a buried corner, becomes the reported depth and
        // the message.
        if (floor && *floor - p.y > depth) {
            depth = *floor - p.y;
            where = say("a corner of the crate at ", text(p), " is ", depth,
                        " m below the floor at y = ", *floor);
        }
    }
    // A landing presses it in for a moment, as deep as a sub-step of its fall carries it: the contact
    // pushes it out again within a few sub-steps.
    crateDeepest = std::max(crateDeepest, depth);
    // deepSince is -1 while the crate is within tolerance; otherwise it holds the time it first
    // went deeper.
    if (depth <= kCrateTolerance)
        deepSince = -1.0f;
    else if (deepSince < 0.0f)
        deepSince = session.elapsed();
    // A violation needs either a depth beyond kCrateImpactDepth at once, or any depth beyond
    // tolerance lasting longer than kCrateImpactTime.
    if (depth > kCrateImpactDepth || (deepSince >= 0.0f && session.elapsed() - deepSince > kCrateImpactTime))
        found.push_back(
            {"the crate stays out of walls and above the floor",
             say(where, deepSince >= 0.0f ? say(" for ", session.elapsed() - deepSince, " s") : "")});

    // lastPush comes from pushes, nearby player moves and placements, so only a crate left alone
    // for kCrateSettle must be asleep.
    if (!crate->isSleeping() && session.elapsed() - lastPush > kCrateSettle)
        found.push_back({"the crate sleeps soon after the last push",
                         say("awake ", session.elapsed() - lastPush, " s after the last push or touch, at ",
                             text(centre), ", moving at ", glm::length(crate->getLinearVelocity()), " m/s")});
}

// Returns false for moves of kStill or less. Otherwise it compares the crate's Bullet AABB with a
// box around both ends of the move, grown by the capsule's half sizes, kTouching and a jump's
// height. This can report touches that never happened, but it does not miss real ones.
bool SessionInvariants::movedAgainst(const glm::vec3& from, const glm::vec3& to, const PhysicsBody& crate) {
    if (glm::distance(from, to) <= kStill)
        return false;
    btVector3 crateMin, crateMax;
    crate.getRigidBody()->getAabb(crateMin, crateMax);
    const glm::vec3 reach =
        glm::vec3(Player::kRadius, kFeetBelowCentre, Player::kRadius) + glm::vec3(kTouching);
    // A long pass moves in many steps, jumps included: anywhere in the box the pass's ends span, up to
    // a jump's height above them, the capsule may have touched the crate.
    const float jumpHeight = Player::kJumpSpeed * Player::kJumpSpeed / (2.0f * Player::kGravity);
    const glm::vec3 low = glm::min(from, to) - reach;
    const glm::vec3 high = glm::max(from, to) + reach + glm::vec3(0.0f, jumpHeight, 0.0f);
    return TestAabbAgainstAabb2(crateMin, crateMax, btVector3(low.x, low.y, low.z),
                                btVector3(high.x, high.y, high.z));
}

void SessionInvariants::checkDoor(const GameSession& session, const GameEvents& events,
                                  std::vector<Violation>& found) {
    const GameState& state = session.state();
    const float offset = session.doorAnimation().getOffset();
    // The body must be out of the world exactly when doorOpen is set, so a match between the two
    // flags is the fault.
    if (const PhysicsBody* door = session.bodies().door; door && door->isInWorld() == state.doorOpen)
        found.push_back({"the door's body is in the world exactly while the door is not open",
                         say("door open ", state.doorOpen, ", body in the world ", door->isInWorld())});
    if (previous.state.doorOpen && !state.doorOpen)
        found.push_back({"an open door stays open", "the door closed again"});
    if (state.doorOpen && state.doorOpening)
        found.push_back({"an open door is not opening", "both flags are set"});
    // The offset never decreases and stays in [0, kTravel].
    if (offset < previous.doorOffset || offset < 0.0f || offset > DoorAnimation::kTravel)
        found.push_back({"the door only sinks, within its travel",
                         say("offset ", previous.doorOffset, " m, then ", offset, " m")});
    if (state.doorOpen && offset != DoorAnimation::kTravel)
        found.push_back({"an open door has sunk all the way", say("offset ", offset, " m")});

    // These counters add up over the whole run and are never reset.
    doorOpenings += static_cast<int>(count(events, GameEventType::DoorOpening));
    doorOpenedEvents += static_cast<int>(count(events, GameEventType::DoorOpened));
    if (doorOpenings > 1)
        found.push_back({"the door starts opening once a run", say(doorOpenings, " DoorOpening events")});
    // DoorOpened must have come exactly once if the door is open, and not at all if it is closed.
    if (doorOpenedEvents > 1 || (doorOpenedEvents == 1) != state.doorOpen)
        found.push_back({"DoorOpened comes once, when the door opens",
                         say(doorOpenedEvents, " DoorOpened events, door open ", state.doorOpen)});
}

void SessionInvariants::checkKeyAndGoal(const GameSession& session, const GameEvents& events,
                                        std::vector<Violation>& found) const {
    const GameState& state = session.state();
    // at throws if keySpot is not a valid index.
    const glm::vec3 spot = keySpawnPositions.at(session.getSetup().keySpot);
    if (state.keyPosition != spot)
        found.push_back({"the key stays at its spot",
                         say("key at ", text(state.keyPosition), ", its spot ", text(spot))});

    const std::size_t collected = count(events, GameEventType::KeyCollected);
    const std::size_t lost = count(events, GameEventType::KeyLost);
    const std::size_t resets = count(events, GameEventType::TrapReset);
    // A second pickup in one pass, or a pickup while the key is already held, is a fault.
    if (collected > 1 || (collected == 1 && previous.state.keyCollected))
        found.push_back(
            {"the key is picked up only from its spot",
             say(collected, " KeyCollected events, key held before ", previous.state.keyCollected)});
    // Holding before or collecting now gives the key unless it was lost this pass. Collected and
    // lost in one pass means not held.
    const bool expectHeld = (previous.state.keyCollected || collected > 0) && lost == 0;
    if (state.keyCollected != expectHeld)
        found.push_back({"the key changes hands only by its events",
                         say("held before ", previous.state.keyCollected, ", ", collected, " collected, ",
                             lost, " lost, held now ", state.keyCollected)});
    // Each KeyLost needs a TrapReset in the same pass.
    if (lost > resets)
        found.push_back(
            {"only a trap takes the key", say(lost, " KeyLost events, ", resets, " trap resets")});
    // A key collected earlier in the same pass counts as held for the door.
    if (const GameEvent* opening = first(events, GameEventType::DoorOpening);
        opening && !previous.state.keyCollected && collected == 0)
        found.push_back({"the door opens only with the key", "DoorOpening without the key held"});

    if (resets > 0) {
        const glm::vec3 at = session.player().getPosition();
        if (at != startPosition || state.keyCollected)
            found.push_back({"a trap reset puts the player at the start without the key",
                             say("player at ", text(at), ", key held ", state.keyCollected)});
        const GameEvent* reset = first(events, GameEventType::TrapReset);
        // Not null, because resets > 0 guarantees at least one TrapReset event.
        if (reset->position.y >= trapHeight)
            found.push_back(
                {"only a fall below the trap height resets", say("reset from ", text(reset->position))});
    }

    const std::size_t won = count(events, GameEventType::Won);
    const glm::vec3 at = session.player().getPosition();
    if (won > 1 || (won == 1 && previous.state.gameWon))
        found.push_back(
            {"the game is won once", say(won, " Won events, won before ", previous.state.gameWon)});
    // The won flag must be exactly "won before, or a Won event now".
    if (state.gameWon != (previous.state.gameWon || won > 0))
        found.push_back(
            {"the game is won by a Won event only and stays won",
             say("won before ", previous.state.gameWon, ", ", won, " Won events, won now ", state.gameWon)});
    // Judged at the player's position after the pass.
    if (won > 0 && !exitArea.contains(at))
        found.push_back(
            {"the game is won only inside the exit box", say("won with the player at ", text(at))});
    const std::size_t lostEvents = count(events, GameEventType::Lost);
    if (state.gameLost != (previous.state.gameLost || lostEvents > 0) || lostEvents > 1 ||
        (lostEvents == 1 && previous.state.gameLost))
        found.push_back({"the game is lost by one Lost event only and stays lost",
                         say("lost before ", previous.state.gameLost, ", ", lostEvents,
                             " Lost events, lost now ", state.gameLost)});
    // A loss needs the countdown enabled and elapsed time at or past gameDuration.
    if (state.gameLost && (!session.getSetup().countdown || session.elapsed() < gameDuration))
        found.push_back(
            {"the game is lost only when the countdown has run out",
             say("lost after ", session.elapsed(), " s, countdown ", session.getSetup().countdown)});
    if (state.gameWon && state.gameLost)
        found.push_back({"a game is never won and lost together", "both flags are set"});
}

// Events are walked in their order. A jump after a landing in the same pass is always allowed.
// Before that landing, a jump needs mayJump from earlier passes and a height no more than
// kGraceDrop below groundHeight, so walking off a ledge leaves only a short drop in which a jump
// is still allowed.
void SessionInvariants::checkJumps(const GameSession& session, const GameEvents& events,
                                   std::vector<Violation>& found) {
    const Player& player = session.player();
    bool landed = false;
    for (const GameEvent& e : events) {
        if (e.type == GameEventType::Landed) {
            landed = true;
        } else if (e.type == GameEventType::TrapReset) {
            landed = false;
            mayJump = false;
        } else if (e.type == GameEventType::Jumped && !landed) {
            if (!mayJump)
                found.push_back(
                    {"a jump starts only from the ground", say("a jump at ", text(e.position),
                                                               " before landing since the start, a "
                                                               "reset or a placement")});
            else if (e.position.y < groundHeight - kGraceDrop)
                found.push_back({"a jump starts only from the ground",
                                 say("a jump at ", text(e.position), ", ", groundHeight - e.position.y,
                                     " m below where the player last stood")});
        }
    }
    // Updated after the loop, so that this pass's jumps were judged by what the earlier passes
    // allowed.
    if (landed || player.isOnGround()) {
        mayJump = true;
        // Where it last stood: a landing later in the pass may have been left again by walking off.
        if (player.isOnGround())
            groundHeight = player.getPosition().y;
        else
            for (const GameEvent& e : events)
                if (e.type == GameEventType::Landed)
                    groundHeight = e.position.y;
    }
}

// Only passes that start and end on the ground, with no jump, landing or reset, are judged. A
// straight line between the two ends is checked for a deep pit.
void SessionInvariants::checkWalkOverPits(const GameSession& session, const GameEvents& events,
                                          std::vector<Violation>& found) const {
    // A walk from ground to ground without a jump, a landing or a reset in between.
    if (!previous.onGround || !session.player().isOnGround())
        return;
    for (GameEventType type : {GameEventType::Jumped, GameEventType::Landed, GameEventType::TrapReset})
        if (count(events, type) > 0)
            return;
    const StaticGeometryProbe probe = probeOf(session);
    // A floor counts as solid only if one is found above trapHeight.
    const auto solidFloor = [&](const glm::vec3& p) {
        const auto floor = probe.floorBelow({p.x, kAboveFloors, p.z}, kAboveFloors - trapHeight + 10.0f);
        return floor && *floor > trapHeight;
    };
    const glm::vec3 from = previous.player;
    const glm::vec3 to = session.player().getPosition();
    const float length = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    // One sample per 0.1 m. A 0.35 m move gives 3, testing the points at 1/3 and 2/3. Moves under
    // 0.2 m test nothing.
    const int samples = static_cast<int>(length / 0.1f);
    // A path bent round a wall is no straight line: a chord through rock says nothing of pits.
    for (int i = 1; i < samples; ++i)
        if (probe.insideRock(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(samples))))
            return;
    for (int i = 1; i < samples; ++i) {
        const glm::vec3 p = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(samples));
        // A point counts as deep only when it and all four neighbours at kDeepInPit have no solid
        // floor, so a capsule cutting across a pit's edge is not reported.
        bool deep = !solidFloor(p);
        for (const glm::vec3 offset : {glm::vec3(kDeepInPit, 0, 0), glm::vec3(-kDeepInPit, 0, 0),
                                       glm::vec3(0, 0, kDeepInPit), glm::vec3(0, 0, -kDeepInPit)})
            deep = deep && !solidFloor(p + offset);
        if (deep) {
            found.push_back({"no pit is crossed on foot", say("walked from ", text(from), " to ", text(to),
                                                              " over the pit at ", text(p))});
            return;
        }
    }
}

// The click is judged with the eye, view direction and crate pose from the Snapshot taken before
// the pass.
void SessionInvariants::checkPushes(const GameEvents& events, std::vector<Violation>& found) const {
    if (count(events, GameEventType::CratePushed) == 0)
        return;
    if (!previous.crate) {
        found.push_back({"a click pushes the crate only through its box", "a push without a crate"});
        return;
    }
    // The ray in the crate's own frame, against its box grown by the tolerance (slab method).
    const glm::mat4 toCrate = glm::inverse(previous.cratePose);
    const glm::vec3 from = glm::vec3(toCrate * glm::vec4(previous.eye, 1.0f));
    const glm::vec3 along = glm::vec3(toCrate * glm::vec4(glm::normalize(previous.forward), 0.0f));
    const glm::vec3 half = crateHalfExtents + glm::vec3(kRayTolerance);
    // Starting at 0 ignores any hit behind the eye. `leave` limits the hit to within pushReach
    // plus the tolerance.
    float enter = 0.0f;
    float leave = pushReach + kRayTolerance;
    for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
        // A ray parallel to this axis's slabs misses if it starts outside them. Setting `leave` to
        // -1 forces enter > leave.
        if (std::abs(along[axis]) < 1e-9f) {
            if (std::abs(from[axis]) > half[axis])
                leave = -1.0f;
            continue;
        }
        // The distances along the ray to the two planes of this axis. The larger of the nearer
        // ones is the entry, and the smaller of the farther ones is the exit.
        const float a = (-half[axis] - from[axis]) / along[axis];
        const float b = (half[axis] - from[axis]) / along[axis];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    // An empty interval means the ray misses the grown box within reach.
    if (enter > leave)
        found.push_back({"a click pushes the crate only through its box",
                         say("pushed by a ray from ", text(previous.eye), " along ", text(previous.forward),
                             " that misses the crate's box within reach")});
}

// Play time stops once the game was already over before the pass, but the clock always advances.
// Exact float equality assumes the session adds deltaTime to the very same values.
void SessionInvariants::checkClocks(const GameSession& session, float deltaTime,
                                    std::vector<Violation>& found) const {
    const bool over = previous.state.gameWon || previous.state.gameLost;
    const float played = over ? previous.played : previous.played + deltaTime;
    if (session.elapsed() != played || session.clock() != previous.clock + deltaTime)
        found.push_back({"the clocks advance by the pass time",
                         say("played ", previous.played, " -> ", session.elapsed(), ", clock ",
                             previous.clock, " -> ", session.clock(), " in a pass of ", deltaTime, " s")});
    if (session.passes() != previous.passes + 1)
        found.push_back({"each pass counts once", say("passes ", previous.passes, " -> ", session.passes())});
    // A setup with zero video frames skips the check.
    const std::size_t frames = session.getSetup().videoFrames;
    if (frames > 0 && session.videoFrame() >= frames)
        found.push_back(
            {"the video's frame is one of its frames", say("frame ", session.videoFrame(), " of ", frames)});
}
