#pragma once

#include <glm/glm.hpp>

// First-person camera: a perspective projection, a viewing direction given as yaw and pitch in
// degrees, and an eye position in world units (y up). Yaw 0 looks along +X, yaw -90 along -Z;
// positive pitch looks up. View, forward, right and up are recomputed from these on every request,
// so they can never go stale. Yaw is kept in one turn, [-180, 180] degrees, however far the view turns
// (a float that grows without bound loses small mouse steps); pitch is clamped to [-89, 89] by rotate(),
// turn() and point() only.
// Owns no resources.
class Camera {
  public:
    // fov in degrees; aspect = width / height.
    Camera(float fov, float aspect, float near, float far);

    // Any angle; kept as the same direction within [-180, 180].
    void setYaw(float degrees);
    void setPitch(float degrees);
    void setPosition(const glm::vec3& position);

    glm::vec3 getPosition() const;
    glm::mat4 getProjectionMatrix() const;
    glm::vec3 getForward() const;
    glm::mat4 getViewMatrix() const;
    float getYaw() const { return yaw; }
    float getPitch() const { return pitch; }

    // Mouse look: offsets in screen pixels since the last frame, y growing downwards, at 0.1 degrees
    // per pixel.
    void rotate(float xOffset, float yOffset);
    // Turns the view by degrees: yaw to the right, pitch upwards (clamped like rotate()).
    void turn(float yawDegrees, float pitchDegrees);
    // Points the view: yaw as setYaw(), pitch clamped like turn().
    void point(float yawDegrees, float pitchDegrees);
    // Replaces the projection (the window's shape, which a new run keeps); the view stays as it is.
    void setProjection(const glm::mat4& matrix) { projection = matrix; }

  private:
    glm::mat4 projection;
    float yaw = 0.0f;
    float pitch = 0.0f;
    glm::vec3 position{0.0f, 1.0f, 5.0f};
};
