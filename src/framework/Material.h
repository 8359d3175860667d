#pragma once

#include "framework/Shader.h"

#include <glm/glm.hpp>

#include <memory>

// Surface parameters of a lighting model, written as uniforms of one Shader just before a draw:
// "materialCoefficients" (vec3) and "specularAlpha" (the specular exponent). Uniform names the
// shader does not declare are skipped by the shader's setters, so one material type serves shaders
// that read only some of its parameters.
//
// Ownership: shares ownership of its shader; held itself through std::shared_ptr and shared by the
// Geometry objects drawn with it. Polymorphic: TextureMaterial adds a texture.
class Material {
  public:
    // `color` is kept for callers that want to store a base colour with the material; setUniforms()
    // does not send it.
    Material(std::shared_ptr<Shader> shader, glm::vec3 color, glm::vec3 materialCoefficients,
             float specularAlpha);
    Material(std::shared_ptr<Shader> shader, glm::vec3 materialCoefficients, float specularAlpha);
    virtual ~Material();

    // Writes the uniforms into the current program at the locations of this material's shader; the
    // caller has made that shader current with use() first.
    virtual void setUniforms();

    Shader* getShader() const { return shader.get(); }
    // (0, 0, 0) unless given to the four-argument constructor.
    glm::vec3 getColor() const { return color; }

  protected:
    std::shared_ptr<Shader> shader;
    glm::vec3 color{0.0f};
    glm::vec3 materialCoefficients;
    float specularAlpha;
};
