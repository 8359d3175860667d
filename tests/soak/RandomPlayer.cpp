#include "RandomPlayer.h"

#include "game/GameSession.h"
#include "game/LevelLayout.h"
#include "game/PointerInteraction.h"
#include "physics/PhysicsBody.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace {

// Busy places on the floor (capsule centres just above it), each at least 0.6 m from any wall.
struct Place {
    const char* name;
    glm::vec3 centre;
};
const std::array<Place, 12> kPlaces{{
    {"the start hall", {-16.5f, 0.8f, 0.0f}},
    {"west of the crate", {-6.5f, 0.8f, 13.8f}},
    {"east of the crate", {0.5f, 0.8f, 13.8f}},
    {"before the door", {3.5f, 0.8f, 21.5f}},
    {"at the doorway", {3.5f, 0.8f, 23.0f}},
    {"by the first key spot", {-14.0f, 0.8f, -13.0f}},
    {"by the second key spot", {-1.0f, 0.8f, -12.5f}},
    {"by the third key spot", {12.0f, 0.8f, -12.5f}},
    {"by the fourth key spot", {14.0f, 0.8f, 20.0f}},
    {"west of the north-west pit", {-23.8f, 0.8f, 14.6f}},
    {"west of the inner band's pit", {-10.0f, 0.8f, 6.0f}},
    {"north of the inner column's pit", {-1.0f, 0.8f, -3.0f}},
}};
constexpr float kPlaceSpread = 0.3f;  // metres either way around a place
constexpr float kClearOfCrate = 3.5f; // metres: no place is taken this close to the crate's centre
constexpr float kKeyInSight = 15.0f;  // metres: the key is aimed at from no further
constexpr float kDoorInSight = 10.0f; // metres
constexpr float kCrateInReach = 4.5f; // metres to the crate's centre

std::string text(const glm::vec3& v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

// The aim (yaw, pitch in degrees) that puts the view centre onto `target` from the eye.
glm::vec2 aimAt(const GameSession& session, const glm::vec3& target) {
    const glm::vec3 d = glm::normalize(target - session.camera().getPosition());
    return {glm::degrees(std::atan2(d.z, d.x)), glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f)))};
}

} // namespace

void RandomPlayer::takeUpHabit() {
    habitLeft = random.uniform(0.2f, 4.0f);

    walk = glm::vec2(0.0f);
    const int kind = random.below(8);
    if (kind >= 2 && kind < 7) { // keys: each axis back, none or forward
        while (walk == glm::vec2(0.0f))
            walk =
                glm::vec2(static_cast<float>(random.below(3) - 1), static_cast<float>(random.below(3) - 1));
    } else if (kind == 7) { // a stick, anywhere
        walk = glm::vec2(random.uniform(-1.0f, 1.0f), random.uniform(-1.0f, 1.0f));
    }

    const int jumping = random.below(4);
    jumpChance = jumping == 0 ? 1.0f : (jumping == 1 ? random.uniform(0.0f, 0.3f) : 0.0f);
    turn = random.chance(0.2f) ? glm::vec2(random.uniform(-200.0f, 200.0f), random.uniform(-120.0f, 120.0f))
                               : glm::vec2(0.0f);
    lookSpread = random.chance(0.5f) ? random.logUniform(0.05f, 30.0f) : 0.0f;
    clickChance = random.chance(0.4f) ? random.uniform(0.0f, 0.3f) : 0.0f;

    const int paceKind = random.below(3);
    pace = paceKind == 0 ? Pace::Steady : (paceKind == 1 ? Pace::Jittery : Pace::Spiky);
    steadyPass = random.logUniform(kShortestPass, kLongestPass);
}

float RandomPlayer::passTime() {
    float dt = steadyPass;
    switch (pace) {
    case Pace::Steady: // a steady frame rate with a little jitter
        dt = steadyPass * random.uniform(0.95f, 1.05f);
        break;
    case Pace::Jittery: // anything, every pass
        dt = random.logUniform(kShortestPass, kLongestPass);
        break;
    case Pace::Spiky: // 60 passes a second with a stall now and then
        dt = random.chance(0.05f) ? random.uniform(0.05f, kLongestPass) : 1.0f / 60.0f;
        break;
    }
    return std::clamp(dt, kShortestPass, kLongestPass);
}

// The view turns in the pass and the clicks come in the next: a pass's clicks are aimed with the view
// as it was before it. The player stands meanwhile, so that the eye stays where the aim was taken.
void RandomPlayer::aim(GameSession& session, SoakPass& pass) {
    const glm::vec3 eye = session.camera().getPosition();
    const PhysicsBody* crate = session.crate();
    const int choice = random.below(3);
    glm::vec3 target;
    if (choice == 0 && !session.state().keyCollected &&
        glm::distance(eye, session.state().keyPosition) < kKeyInSight) {
        target = session.state().keyPosition;
        pass.action = "aims at the key";
    } else if (choice == 1 && glm::distance(eye, doorPosition) < kDoorInSight) {
        target = doorPosition + glm::vec3(random.uniform(-1.5f, 1.5f), random.uniform(-2.5f, 2.5f), 0.0f);
        pass.action = "aims at the door";
    } else if (choice == 2 && crate && glm::distance(eye, crate->getPosition()) < kCrateInReach) {
        // Across the whole box and past its edges: a ray just beside the crate must miss it.
        const glm::vec3 local(random.uniform(-1.3f, 1.3f) * crateHalfExtents.x,
                              random.uniform(-1.3f, 1.3f) * crateHalfExtents.y,
                              random.uniform(-1.3f, 1.3f) * crateHalfExtents.z);
        target = glm::vec3(crate->getPoseMatrix() * glm::vec4(local, 1.0f));
        pass.action = "aims at the crate";
    } else {
        return;
    }
    pass.input.aim = aimAt(session, target);
    pass.input.walk = glm::vec2(0.0f);
    pass.input.jump = false;
    pass.input.clicks = 0;
    aimedClicks = 1 + random.below(3);
    pass.action += " at " + text(target);
}

void RandomPlayer::place(GameSession& session, SoakPass& pass) {
    const Place& place = kPlaces[static_cast<std::size_t>(random.below(static_cast<int>(kPlaces.size())))];
    const glm::vec3 at = place.centre + glm::vec3(random.uniform(-kPlaceSpread, kPlaceSpread), 0.0f,
                                                  random.uniform(-kPlaceSpread, kPlaceSpread));
    const PhysicsBody* crate = session.crate();
    if (crate && glm::distance(glm::vec2(at.x, at.z),
                               glm::vec2(crate->getPosition().x, crate->getPosition().z)) < kClearOfCrate)
        return;
    session.placePlayer(at);
    pass.input.aim = glm::vec2(random.uniform(-180.0f, 180.0f), session.camera().getPitch());
    pass.before = SoakPass::Before::Placed;
    pass.action = std::string("puts the player ") + place.name + " at " + text(at);
}

SoakPass RandomPlayer::next(GameSession& session) {
    if (habitLeft <= 0.0f)
        takeUpHabit();
    SoakPass pass;
    pass.deltaTime = passTime();
    habitLeft -= pass.deltaTime;

    pass.input.walk = walk;
    pass.input.jump = random.chance(jumpChance);
    pass.input.turn = turn;
    if (lookSpread > 0.0f)
        pass.input.look =
            glm::vec2(random.uniform(-lookSpread, lookSpread), random.uniform(-lookSpread, lookSpread));
    if (random.chance(0.01f)) // a flick of the mouse
        pass.input.look.x += random.uniform(-180.0f, 180.0f);
    if (random.chance(clickChance))
        pass.input.clicks = 1 + random.below(2);
    if (aimedClicks > 0) {
        pass.input.clicks = aimedClicks;
        pass.action = "clicks " + std::to_string(aimedClicks) + " times where it aimed";
        aimedClicks = 0;
        return pass;
    }

    const float action = random.uniform(0.0f, 1.0f);
    if (action < 0.02f) {
        aim(session, pass);
    } else if (action < 0.024f) {
        place(session, pass);
    } else if (action < 0.025f) {
        // Full screen and back change the projection the clicks aim through.
        const float aspect = random.chance(0.5f) ? 1280.0f / 1024.0f : 1280.0f / 768.0f;
        session.setProjection(glm::perspective(glm::radians(60.0f), aspect, 0.1f, 100.0f));
        pass.before = SoakPass::Before::Projected;
        pass.action = "changes the projection to aspect " + std::to_string(aspect);
    }
    return pass;
}
