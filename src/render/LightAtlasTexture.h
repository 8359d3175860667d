#pragma once

#include "framework/GlHandle.h"
#include "render/LightAtlas.h"
#include "render/ShaderProgram.h"

#include <GL/glew.h>

// A LightAtlas on the graphics side: one GL_TEXTURE_2D (RGB10_A2, bilinear, one level, clamped to its
// edges), created in the constructor and deleted in the destructor. The light is smooth, so one level
// is all it needs: read from farther away it shows no more detail than up close. The active unit's 2D
// binding is the same after construction as before. Neither copyable nor movable, so one object
// deletes the name. Needs a current OpenGL context from construction to
// destruction.
class LightAtlasTexture {
  public:
    explicit LightAtlasTexture(const LightAtlas& atlas);

    LightAtlasTexture(const LightAtlasTexture&) = delete;
    LightAtlasTexture& operator=(const LightAtlasTexture&) = delete;

    // Binds the texture to `unit` and points the current program's "lightAtlas" sampler at it, with
    // "lightAtlasScale" to decode its texels. The program must be active.
    void use(const ShaderProgram& shader, int unit) const;

  private:
    GlHandle handle;
    float scale;
};
