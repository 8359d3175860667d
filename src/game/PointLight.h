#pragma once

#include <glm/glm.hpp>

// A coloured point light in world coordinates; attenuation holds the three coefficients the
// shaders use, passed on unchanged. Plain data: the light bake reads it without any GL, and
// PointLightUniforms hands it to a program.
struct PointLight {
    PointLight(const glm::vec3& color, const glm::vec3& position, const glm::vec3& attenuation)
        : color(color), position(position), attenuation(attenuation) {}

    glm::vec3 color;
    glm::vec3 position;
    glm::vec3 attenuation;
};
