/*
 * Casts one ray from the camera through the screen centre into the physics world and applies what
 * its hit means to the key, the door and the crate, changing the shared GameState and writing
 * messages to out.
 */
#include "game/PointerInteraction.h"

#include "game/Camera.h"
#include "game/LevelLayout.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

#include <ostream>

ClickOutcome handleClick(GameState& state, PhysicsWorld& world, PhysicsBody* crate, const Camera& camera,
                         int windowWidth, int windowHeight, std::ostream& out) {
    // The aiming point, the screen centre, in normalised device coordinates: (0, 0) for every size.
    const double x = windowWidth / 2.0;
    const double y = windowHeight / 2.0;
    // Example: an 800 x 600 window gives x 400 and y 300, so 2 * 400 / 800 - 1 = 0 and 1 - 2 * 300
    // / 600 = 0.
    const float ndcX = static_cast<float>(2.0 * x / windowWidth - 1.0);
    const float ndcY = static_cast<float>(1.0 - 2.0 * y / windowHeight);

    // Back through the projection onto the near plane, then turned into a world-space direction.
    const glm::vec4 rayClip(ndcX, ndcY, -1.0f, 1.0f);
    glm::vec4 rayEye = glm::inverse(camera.getProjectionMatrix()) * rayClip;
    // Setting w to 0 makes the inverse view matrix turn it as a direction, without the camera's
    // translation.
    rayEye = glm::vec4(rayEye.x, rayEye.y, -1.0f, 0.0f);
    const glm::vec3 rayWorld = glm::normalize(glm::vec3(glm::inverse(camera.getViewMatrix()) * rayEye));
    const glm::vec3 camPos = camera.getPosition();

    ClickOutcome outcome;
    // With no surface within rayLength, every outcome field stays false.
    const auto hit = world.raycast(camPos, rayWorld, rayLength);
    if (!hit)
        return outcome;
    const glm::vec3 clickPos = hit->position;
    outcome.hit = true;
    outcome.point = clickPos;

    // The hit is compared with the key's spot in state, so a floor hit 1.5 m from it counts; once
    // collected, no later click reaches this branch.
    if (!state.keyCollected && glm::distance(clickPos, state.keyPosition) < keyRadius) {
        state.keyCollected = true;
        outcome.keyCollected = true;
        // The collected flag prints as 1 before the message.
        out << static_cast<int>(state.keyCollected) << std::endl;
        out << "KEY COLLECTED!" << std::endl;
    }

    // The distance is to the door model's centre, 3 m up, so a hit on the floor or wall near the
    // door can count too.
    if (glm::distance(clickPos, doorPosition) < doorRadius) {
        if (state.keyCollected && !state.doorOpen) {
            // A click on the sinking door says so again, but starts nothing.
            outcome.doorOpening = !state.doorOpening;
            state.doorOpening = true;
            out << "DOOR IS OPENING!" << std::endl;
        } else if (!state.doorOpen) {
            outcome.doorRefused = true;
            out << "You need the KEY to open the door!" << std::endl;
        }
    }

    // The reach is measured to the hit point on the crate's surface, not to the crate's centre.
    if (crate && hit->body == crate && glm::distance(clickPos, camPos) < pushReach) {
        if (!state.crateHintShown) {
            out << "That Crate can be pushed over - PUSH HARDER!" << std::endl;
            state.crateHintShown = true;
        }
        // The ray is unit length, so the impulse is 100 kg m/s; on the 211.2 kg crate that is
        // about 0.47 m/s.
        crate->addImpulse(rayWorld * pushImpulse);
        outcome.cratePushed = true;
    }
    return outcome;
}
