#include "SessionInvariants.h"

#include "StaticGeometryProbe.h"

#include "game/DoorAnimation.h"
#include "game/GameSession.h"
#include "game/LevelLayout.h"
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

std::string text(const glm::vec3& v) {
    std::ostringstream out;
    out.precision(6);
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

template <typename... Parts> std::string say(const Parts&... parts) {
    std::ostringstream out;
    out.precision(6);
    (out << ... << parts);
    return out.str();
}

bool finite(float v) {
    return std::isfinite(v);
}

template <int N> bool finite(const glm::vec<N, float>& v) {
    for (int i = 0; i < N; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

bool finite(const glm::quat& q) {
    return finite(glm::vec4(q.x, q.y, q.z, q.w));
}

bool inside(const glm::vec3& p, const glm::vec3& min, const glm::vec3& max) {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
}

std::size_t count(const GameEvents& events, GameEventType type) {
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [type](const GameEvent& e) { return e.type == type; }));
}

const GameEvent* first(const GameEvents& events, GameEventType type) {
    const auto at =
        std::find_if(events.begin(), events.end(), [type](const GameEvent& e) { return e.type == type; });
    return at == events.end() ? nullptr : &*at;
}

StaticGeometryProbe probeOf(const GameSession& session) {
    const LevelBodies& level = session.bodies();
    return StaticGeometryProbe(session.world(), {level.maze, level.roof, level.door});
}

// Half the player's capsule, from its centre to the bottom of its feet.
constexpr float kFeetBelowCentre = 0.5f * Player::kHeight + Player::kRadius;
// Floors are looked for from this high: above every floor, below the lowest ceiling.
constexpr float kAboveFloors = 0.5f;

} // namespace

SessionInvariants::SessionInvariants(const GameSession& session) : previous(take(session)) {
    const PhysicsBody* maze = session.bodies().maze;
    const CollisionMesh* mesh = maze ? maze->getMesh() : nullptr;
    if (mesh && !mesh->getPoints().empty()) {
        levelMin = levelMax = mesh->getPoints().front();
        for (const glm::vec3& p : mesh->getPoints()) {
            levelMin = glm::min(levelMin, p);
            levelMax = glm::max(levelMax, p);
        }
        levelMin += maze->getPosition();
        levelMax += maze->getPosition();
    }
    lastPush = session.elapsed();
}

SessionInvariants::Snapshot SessionInvariants::take(const GameSession& session) {
    Snapshot s;
    s.state = session.state();
    s.player = session.player().getPosition();
    s.doorOffset = session.doorAnimation().getOffset();
    s.played = session.elapsed();
    s.clock = session.clock();
    s.passes = session.passes();
    return s;
}

void SessionInvariants::placed(const GameSession& session) {
    // Taken away from beside the crate, the player's capsule wakes it.
    if (session.crate() && movedAgainst(previous.player, session.player().getPosition(), *session.crate()))
        lastPush = session.elapsed();
    previous = take(session);
}

void SessionInvariants::afterPass(const GameSession& session, const GameEvents& events, float deltaTime,
                                  std::vector<Violation>& found) {
    const std::size_t before = found.size();
    checkFinite(session, events, found);
    // Geometry tests on numbers that are not finite say nothing more.
    if (found.size() == before) {
        checkPlayer(session, events, deltaTime, found);
        checkCrate(session, events, found);
    }
    checkDoor(session, events, found);
    checkKeyAndGoal(session, events, found);
    checkClocks(session, deltaTime, found);
    previous = take(session);
}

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
    if (at.y < trapHeight)
        found.push_back({"the player stays above the trap height", say("player at ", text(at))});

    const StaticGeometryProbe probe = probeOf(session);
    const float depth = probe.penetration(*session.player().getController().getBody());
    playerDeepest = std::max(playerDeepest, depth);
    if (depth > kWallTolerance)
        found.push_back({"the player stays out of walls", say("the capsule at ", text(at), " reaches ", depth,
                                                              " m into the level's geometry")});
    if (probe.insideRock(at))
        found.push_back(
            {"the player stays out of rock", say("the capsule's centre at ", text(at), " is in rock")});
    const float feet = at.y - kFeetBelowCentre;
    if (feet < -kWallTolerance) {
        const auto floor = probe.floorBelow({at.x, kAboveFloors, at.z}, kAboveFloors - trapHeight + 10.0f);
        if (floor && *floor > feet + kWallTolerance)
            found.push_back(
                {"the player's feet stay above the floor outside a pit",
                 say("feet at y = ", feet, " below the floor at y = ", *floor, ", player at ", text(at))});
    }

    const glm::vec3 eye = session.camera().getPosition();
    if (eye != at + GameSession::kEyeAbovePlayer)
        found.push_back(
            {"the eye is one metre above the player", say("eye ", text(eye), ", player ", text(at))});

    if (count(events, GameEventType::TrapReset) == 0) {
        const float moved = glm::length(glm::vec2(at.x - previous.player.x, at.z - previous.player.z));
        // Sliding off an edge turns part of a fall into a sideways move.
        const float drop = std::max(previous.player.y - at.y, 0.0f);
        const float walk = Player::kMoveSpeed * deltaTime + drop + kMoveTolerance;
        if (moved > walk)
            found.push_back({"the player moves no further than it walks",
                             say("moved ", moved, " m sideways in ", deltaTime, " s, from ",
                                 text(previous.player), " to ", text(at))});
    }
    if (previous.state.gameWon && at != previous.player)
        found.push_back({"a won game holds the player still",
                         say("moved from ", text(previous.player), " to ", text(at))});
}

void SessionInvariants::checkCrate(const GameSession& session, const GameEvents& events,
                                   std::vector<Violation>& found) {
    const PhysicsBody* crate = session.crate();
    if (!crate)
        return;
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
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 p = glm::vec3(pose * glm::vec4(sign * crateHalfExtents, 1.0f));
        if (p.y >= -kCrateTolerance)
            continue;
        const auto floor = probe.floorBelow({p.x, kAboveFloors, p.z}, kAboveFloors - levelMin.y + 1.0f);
        if (floor && *floor - p.y > depth) {
            depth = *floor - p.y;
            where = say("a corner of the crate at ", text(p), " is ", depth,
                        " m below the floor at y = ", *floor);
        }
    }
    // A landing presses it in for a moment, as deep as a sub-step of its fall carries it: the contact
    // pushes it out again within a few sub-steps.
    crateDeepest = std::max(crateDeepest, depth);
    if (depth <= kCrateTolerance)
        deepSince = -1.0f;
    else if (deepSince < 0.0f)
        deepSince = session.elapsed();
    if (depth > kCrateImpactDepth || (deepSince >= 0.0f && session.elapsed() - deepSince > kCrateImpactTime))
        found.push_back(
            {"the crate stays out of walls and above the floor",
             say(where, deepSince >= 0.0f ? say(" for ", session.elapsed() - deepSince, " s") : "")});

    if (!crate->isSleeping() && session.elapsed() - lastPush > kCrateSettle)
        found.push_back({"the crate sleeps soon after the last push",
                         say("awake ", session.elapsed() - lastPush, " s after the last push or touch, at ",
                             text(centre), ", moving at ", glm::length(crate->getLinearVelocity()), " m/s")});
}

bool SessionInvariants::movedAgainst(const glm::vec3& from, const glm::vec3& to, const PhysicsBody& crate) {
    if (glm::distance(from, to) <= kStill)
        return false;
    btVector3 crateMin, crateMax;
    crate.getRigidBody()->getAabb(crateMin, crateMax);
    const glm::vec3 reach =
        glm::vec3(Player::kRadius, kFeetBelowCentre, Player::kRadius) + glm::vec3(kTouching);
    for (const glm::vec3& at : {from, to}) {
        const glm::vec3 low = at - reach;
        const glm::vec3 high = at + reach;
        if (TestAabbAgainstAabb2(crateMin, crateMax, btVector3(low.x, low.y, low.z),
                                 btVector3(high.x, high.y, high.z)))
            return true;
    }
    return false;
}

void SessionInvariants::checkDoor(const GameSession& session, const GameEvents& events,
                                  std::vector<Violation>& found) {
    const GameState& state = session.state();
    const float offset = session.doorAnimation().getOffset();
    if (const PhysicsBody* door = session.bodies().door; door && door->isInWorld() == state.doorOpen)
        found.push_back({"the door's body is in the world exactly while the door is not open",
                         say("door open ", state.doorOpen, ", body in the world ", door->isInWorld())});
    if (previous.state.doorOpen && !state.doorOpen)
        found.push_back({"an open door stays open", "the door closed again"});
    if (state.doorOpen && state.doorOpening)
        found.push_back({"an open door is not opening", "both flags are set"});
    if (offset < previous.doorOffset || offset < 0.0f || offset > DoorAnimation::kTravel)
        found.push_back({"the door only sinks, within its travel",
                         say("offset ", previous.doorOffset, " m, then ", offset, " m")});
    if (state.doorOpen && offset != DoorAnimation::kTravel)
        found.push_back({"an open door has sunk all the way", say("offset ", offset, " m")});

    doorOpenings += static_cast<int>(count(events, GameEventType::DoorOpening));
    doorOpenedEvents += static_cast<int>(count(events, GameEventType::DoorOpened));
    if (doorOpenings > 1)
        found.push_back({"the door starts opening once a run", say(doorOpenings, " DoorOpening events")});
    if (doorOpenedEvents > 1 || (doorOpenedEvents == 1) != state.doorOpen)
        found.push_back({"DoorOpened comes once, when the door opens",
                         say(doorOpenedEvents, " DoorOpened events, door open ", state.doorOpen)});
}

void SessionInvariants::checkKeyAndGoal(const GameSession& session, const GameEvents& events,
                                        std::vector<Violation>& found) const {
    const GameState& state = session.state();
    const glm::vec3 spot = keySpawnPositions.at(session.getSetup().keySpot);
    if (state.keyPosition != spot)
        found.push_back({"the key stays at its spot",
                         say("key at ", text(state.keyPosition), ", its spot ", text(spot))});

    const std::size_t collected = count(events, GameEventType::KeyCollected);
    const std::size_t lost = count(events, GameEventType::KeyLost);
    const std::size_t resets = count(events, GameEventType::TrapReset);
    if (collected > 1 || (collected == 1 && previous.state.keyCollected))
        found.push_back(
            {"the key is picked up only from its spot",
             say(collected, " KeyCollected events, key held before ", previous.state.keyCollected)});
    const bool expectHeld = (previous.state.keyCollected || collected > 0) && lost == 0;
    if (state.keyCollected != expectHeld)
        found.push_back({"the key changes hands only by its events",
                         say("held before ", previous.state.keyCollected, ", ", collected, " collected, ",
                             lost, " lost, held now ", state.keyCollected)});
    if (lost > resets)
        found.push_back(
            {"only a trap takes the key", say(lost, " KeyLost events, ", resets, " trap resets")});
    if (const GameEvent* opening = first(events, GameEventType::DoorOpening);
        opening && !previous.state.keyCollected && collected == 0)
        found.push_back({"the door opens only with the key", "DoorOpening without the key held"});

    if (resets > 0) {
        const glm::vec3 at = session.player().getPosition();
        if (at != startPosition || state.keyCollected)
            found.push_back({"a trap reset puts the player at the start without the key",
                             say("player at ", text(at), ", key held ", state.keyCollected)});
        const GameEvent* reset = first(events, GameEventType::TrapReset);
        if (reset->position.y >= trapHeight)
            found.push_back(
                {"only a fall below the trap height resets", say("reset from ", text(reset->position))});
    }

    const std::size_t won = count(events, GameEventType::Won);
    const glm::vec3 at = session.player().getPosition();
    if (won > 1 || (won == 1 && previous.state.gameWon))
        found.push_back(
            {"the game is won once", say(won, " Won events, won before ", previous.state.gameWon)});
    if (state.gameWon != (previous.state.gameWon || won > 0))
        found.push_back(
            {"the game is won by a Won event only and stays won",
             say("won before ", previous.state.gameWon, ", ", won, " Won events, won now ", state.gameWon)});
    if (won > 0 && !exitArea.contains(at))
        found.push_back(
            {"the game is won only inside the exit box", say("won with the player at ", text(at))});
    if (state.gameLost)
        found.push_back({"a run without the countdown is never lost", "gameLost is set"});
}

void SessionInvariants::checkClocks(const GameSession& session, float deltaTime,
                                    std::vector<Violation>& found) const {
    if (session.elapsed() != previous.played + deltaTime || session.clock() != previous.clock + deltaTime)
        found.push_back({"the clocks advance by the pass time",
                         say("played ", previous.played, " -> ", session.elapsed(), ", clock ",
                             previous.clock, " -> ", session.clock(), " in a pass of ", deltaTime, " s")});
    if (session.passes() != previous.passes + 1)
        found.push_back({"each pass counts once", say("passes ", previous.passes, " -> ", session.passes())});
    const std::size_t frames = session.getSetup().videoFrames;
    if (frames > 0 && session.videoFrame() >= frames)
        found.push_back(
            {"the video's frame is one of its frames", say("frame ", session.videoFrame(), " of ", frames)});
}
