#pragma once

#include "render/ShaderProgram.h"

#include <glm/glm.hpp>

#include <vector>

// A coloured point light in world coordinates; attenuation holds the three coefficients the
// shaders use, passed on unchanged.
struct PointLight {
    PointLight(const glm::vec3& color, const glm::vec3& position, const glm::vec3& attenuation)
        : color(color), position(position), attenuation(attenuation) {}

    glm::vec3 color;
    glm::vec3 position;
    glm::vec3 attenuation;
};

// Makes the program current (it stays current on return) and sets "numLights" and, for each light
// i, "pointL_color[i]", "pointL_position[i]" and "pointL_attenuation[i]". Names are rebuilt and
// looked up on every call; array elements the program does not declare are ignored by OpenGL.
void setPointLights(const ShaderProgram& shader, const std::vector<PointLight>& lights);
