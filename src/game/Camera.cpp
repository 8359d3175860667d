/*
 * Keeps yaw, pitch and position, and derives forward and the view matrix from them on each
 * request. rotate turns mouse pixels into degrees for turn, which, like point, wraps yaw and
 * clamps pitch. setYaw only wraps, and setPitch stores its value as given.
 */
#include "game/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {
const glm::vec3 kWorldUp(0.0f, 1.0f, 0.0f);
constexpr float kMouseSensitivity = 0.1f; // degrees per pixel
constexpr float kPitchLimit = 89.0f;      // degrees; keeps the view away from the poles

// The same direction within [-180, 180] degrees. The IEEE remainder is exact: an angle already in
// range comes back bit for bit.
float withinOneTurn(float degrees) {
    // For example, 190 gives -170, and 540 gives -180, because the half-way quotient 1.5 rounds to
    // the even 2.
    return std::remainder(degrees, 360.0f);
}
} // namespace

Camera::Camera(float fov, float aspect, float near, float far)
    : projection(glm::perspective(glm::radians(fov), aspect, near, far)) {}

void Camera::setYaw(float degrees) {
    yaw = withinOneTurn(degrees);
}

void Camera::setPitch(float degrees) {
    pitch = degrees;
}

void Camera::setPosition(const glm::vec3& newPosition) {
    position = newPosition;
}

glm::vec3 Camera::getPosition() const {
    return position;
}

glm::mat4 Camera::getProjectionMatrix() const {
    return projection;
}

glm::vec3 Camera::getForward() const {
    const float y = glm::radians(yaw);
    const float p = glm::radians(pitch);
    // Yaw 0 and pitch 0 give (1, 0, 0); yaw -90 gives (0, 0, -1).
    return glm::normalize(glm::vec3(glm::cos(y) * glm::cos(p), glm::sin(p), glm::sin(y) * glm::cos(p)));
}

glm::mat4 Camera::getViewMatrix() const {
    const glm::vec3 forward = getForward();
    const glm::vec3 right = glm::normalize(glm::cross(forward, kWorldUp));
    const glm::vec3 up = glm::normalize(glm::cross(right, forward));
    return glm::lookAt(position, position + forward, up);
}

void Camera::rotate(float xOffset, float yOffset) {
    // Screen y grows downwards, so its sign is flipped: moving the mouse up pitches the view up.
    turn(xOffset * kMouseSensitivity, -yOffset * kMouseSensitivity);
}

void Camera::turn(float yawDegrees, float pitchDegrees) {
    yaw = withinOneTurn(yaw + yawDegrees);
    pitch = glm::clamp(pitch + pitchDegrees, -kPitchLimit, kPitchLimit);
}

void Camera::point(float yawDegrees, float pitchDegrees) {
    yaw = withinOneTurn(yawDegrees);
    pitch = glm::clamp(pitchDegrees, -kPitchLimit, kPitchLimit);
}
