#pragma once

#include "framework/Geometry.h"
#include "framework/Shader.h"
#include "game/Camera.h"

#include <glm/glm.hpp>

#include <memory>

// The best run's ghost: a see-through figure as large as the player's capsule (1.5 m tall, 0.5 m
// wide), lit like the player's body and blended over the scene at a fixed opacity. Drawn after the
// scene: it is hidden behind walls (the depth test) but writes no depth, so nothing drawn later is
// hidden behind it. Leaves blending, the blend function and colour, the depth test and the depth
// mask as it found them.
//
// Ownership: owns its body's geometry (created in the constructor, deleted in the destructor) and
// shares the player's shader program, which must take "viewProjMatrix" and "camera_world". Needs a
// current OpenGL context from construction to destruction. Not copyable.
class GhostView {
  public:
    static constexpr float kOpacity = 0.45f;

    explicit GhostView(std::shared_ptr<Shader> playerShader);
    GhostView(const GhostView&) = delete;
    GhostView& operator=(const GhostView&) = delete;

    // The figure with its centre at `centre` (world space, metres: a capsule centre), as `camera` sees it.
    void draw(const Camera& camera, const glm::vec3& centre);

  private:
    std::shared_ptr<Shader> shader;
    Geometry body;
};
