#include "game/DoorAnimation.h"

#include "game/GameState.h"

#include <glm/gtc/matrix_transform.hpp>

DoorAnimation::DoorAnimation(const glm::vec3& restPosition) : restPosition(restPosition) {}

glm::mat4 DoorAnimation::step(float deltaTime) {
    openedThisStep = false;
    if (doorOpening) {
        doorOffset += deltaTime * kSpeed;
        if (doorOffset > kTravel) {
            doorOffset = kTravel;
            doorOpening = false;
            doorOpen = true;
            openedThisStep = true;
        }
        return glm::translate(glm::mat4(1.0f), restPosition - glm::vec3(0.0f, doorOffset, 0.0f));
    }
    if (doorOpen)
        return glm::translate(glm::mat4(1.0f), restPosition - glm::vec3(0.0f, kTravel, 0.0f));
    return glm::translate(glm::mat4(1.0f), restPosition);
}
