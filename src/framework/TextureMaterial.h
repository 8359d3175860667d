#pragma once

#include "framework/Material.h"
#include "framework/Texture.h"

#include <memory>

// A Material with a diffuse texture: besides the base uniforms it binds the texture to unit 0 and
// points the "diffuseTexture" sampler there. An invalid texture binds nothing, so unit 0 keeps
// whatever was bound before; the sampler is set to 0 regardless.
//
// Ownership: shares ownership of its shader and texture.
class TextureMaterial : public Material {
  public:
    TextureMaterial(std::shared_ptr<Shader> shader, glm::vec3 materialCoefficients, float specularAlpha,
                    std::shared_ptr<Texture> diffuseTexture);
    ~TextureMaterial() override;

    void setUniforms() override;

  protected:
    std::shared_ptr<Texture> diffuseTexture;
};
