/*
 * Fixed level geometry. The exit test is an inclusive box check, and each model matrix is built as
 * translate, then rotate or scale, so vertices are scaled and turned in the model's own frame
 * before being placed.
 */
#include "game/LevelLayout.h"

#include <glm/gtc/matrix_transform.hpp>

bool ExitArea::contains(const glm::vec3& point) const {
    // The bounds are inclusive: a point on a face counts as inside, and a NaN coordinate is never
    // inside.
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

glm::mat4 roofModelMatrix() {
    return glm::translate(glm::mat4(1.0f), roofPosition);
}

glm::mat4 tvModelMatrix() {
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), tvPosition);
    const glm::mat4 upright = glm::rotate(placed, glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    // The result is T·R·S, so a vertex is scaled first, then stood upright about X, then moved to
    // tvPosition.
    return glm::scale(upright, tvScale);
}

glm::mat4 lavaModelMatrix(const LavaPool& pool) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), pool.position);
    if (pool.rotated)
        model = glm::rotate(model, glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    return model;
}
