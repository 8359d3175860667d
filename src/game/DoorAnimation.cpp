/*
 * Sinks the door while the run's opening flag is set, and turns the offset into a translation
 * below the rest position.
 */
#include "game/DoorAnimation.h"

#include <glm/gtc/matrix_transform.hpp>

DoorAnimation::DoorAnimation(const glm::vec3& restPosition, bool open)
    : restPosition(restPosition), doorOffset(open ? kTravel : 0.0f) {}

void DoorAnimation::step(GameState& state, float deltaTime) {
    openedThisStep = false;
    if (!state.doorOpening)
        return;
    doorOffset += deltaTime * kSpeed;
    // Clamped so the last step's overshoot never sinks the door past kTravel.
    if (doorOffset > kTravel) {
        doorOffset = kTravel;
        state.doorOpening = false;
        state.doorOpen = true;
        openedThisStep = true;
    }
}

glm::mat4 DoorAnimation::modelMatrix() const {
    return glm::translate(glm::mat4(1.0f), restPosition - glm::vec3(0.0f, doorOffset, 0.0f));
}
