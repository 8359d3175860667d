/*
 * Projects the walk input onto the horizontal plane of the view, then scales the result by the
 * input's length, capped at 1.
 */
#include "game/FrameInput.h"

#include <algorithm>

glm::vec3 walkDirection(const glm::vec2& walk, const glm::vec3& forward) {
    const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
    glm::vec3 direction = forward * walk.y + right * walk.x;
    direction.y = 0.0f;
    if (glm::length(direction) > 0.01f)
        direction = glm::normalize(direction);
    return direction * std::min(1.0f, glm::length(walk));
}
