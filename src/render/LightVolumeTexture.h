#pragma once

#include "framework/GlHandle.h"
#include "render/LightVolume.h"
#include "render/ShaderProgram.h"

#include <GL/glew.h>

// A LightVolume on the graphics side: one GL_TEXTURE_3D (RGBA8, trilinear, clamped to its edges),
// created in the constructor and deleted in the destructor. Neither copyable nor movable, so one
// object deletes the name. Needs a current OpenGL context from construction to destruction.
class LightVolumeTexture {
  public:
    explicit LightVolumeTexture(const LightVolume& volume);

    LightVolumeTexture(const LightVolumeTexture&) = delete;
    LightVolumeTexture& operator=(const LightVolumeTexture&) = delete;

    // Binds the texture to `unit` and points the current program's "lightVolume" sampler at it, with
    // "lightVolumeOrigin", "lightVolumeSpacing", "lightVolumeSamples" and "lightVolumeScale" to find
    // a world position in it. The program must be active.
    void use(const ShaderProgram& shader, int unit) const;

  private:
    GlHandle handle;
    glm::vec3 origin;
    float spacing;
    glm::ivec3 samples;
    float scale;
};
