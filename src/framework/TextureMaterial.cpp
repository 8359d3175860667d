/*
 * Adds a diffuse texture to the base material: setUniforms sets the base uniforms first, then
 * binds the shared texture to unit 0 and points the sampler there.
 */
#include "framework/TextureMaterial.h"

#include <utility>

TextureMaterial::TextureMaterial(std::shared_ptr<Shader> shader, glm::vec3 materialCoefficients,
                                 float specularAlpha, std::shared_ptr<Texture> diffuseTexture)
    : Material(std::move(shader), materialCoefficients, specularAlpha),
      diffuseTexture(std::move(diffuseTexture)) {}

TextureMaterial::~TextureMaterial() = default;

void TextureMaterial::setUniforms() {
    Material::setUniforms();
    diffuseTexture->bind(0);
    shader->setUniform("diffuseTexture", 0);
}
