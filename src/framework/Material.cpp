/*
 * Keeps a shared shader with surface parameters and sends two of them to that shader as uniforms;
 * color is only stored.
 */
#include "framework/Material.h"

#include <utility>

Material::Material(std::shared_ptr<Shader> shader, glm::vec3 color, glm::vec3 materialCoefficients,
                   float specularAlpha)
    : shader(std::move(shader)), color(color), materialCoefficients(materialCoefficients),
      specularAlpha(specularAlpha) {}

// color keeps its member default of zero here.
Material::Material(std::shared_ptr<Shader> shader, glm::vec3 materialCoefficients, float specularAlpha)
    : shader(std::move(shader)), materialCoefficients(materialCoefficients), specularAlpha(specularAlpha) {}

Material::~Material() = default;

void Material::setUniforms() {
    shader->setUniform("materialCoefficients", materialCoefficients);
    shader->setUniform("specularAlpha", specularAlpha);
}
