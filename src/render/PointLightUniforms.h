#pragma once

#include "game/PointLight.h"
#include "render/ShaderProgram.h"

#include <vector>

// Makes the program current (it stays current on return) and sets "numLights" and, for each light
// i, "pointL_color[i]", "pointL_position[i]" and "pointL_attenuation[i]". Names are rebuilt and
// looked up on every call; array elements the program does not declare are ignored by OpenGL.
void setPointLights(const ShaderProgram& shader, const std::vector<PointLight>& lights);
