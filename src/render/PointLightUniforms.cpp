/*
 * Copies a light list into a program's uniform arrays, building each element's name from its
 * index. For example, the third light sets "pointL_color[2]", "pointL_position[2]" and
 * "pointL_attenuation[2]".
 */
#include "render/PointLightUniforms.h"

#include <string>

void setPointLights(const ShaderProgram& shader, const std::vector<PointLight>& lights) {
    shader.activate();
    shader.setUniformInt("numLights", static_cast<int>(lights.size()));
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const std::string index = std::to_string(i);
        shader.setUniformVec3("pointL_color[" + index + "]", lights[i].color);
        shader.setUniformVec3("pointL_position[" + index + "]", lights[i].position);
        shader.setUniformVec3("pointL_attenuation[" + index + "]", lights[i].attenuation);
    }
}
