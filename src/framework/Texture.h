#pragma once

#include "framework/GlHandle.h"

#include <GL/glew.h>

#include <cstdint>
#include <string>

// How a texture's compressed blocks reach the driver. A GPU samples S3TC blocks in hardware, so they
// are uploaded as they are. A software renderer decodes a block on every texel read, so there the
// driver decodes every level once at load, the mipmaps it built included, and the texture is kept as
// RGBA8 with exactly the same texels.
enum class TextureUpload { Compressed, Decoded };

// A 2D texture made from the top level of a DXT1/DXT3/DXT5 (or DX10 BC1-BC3) DDS file, uploaded as
// `upload` says; the driver builds the mipmap chain.
//
// Guarantees: a path that the asset search cannot find is fatal ("Could not find texture file: "
// <path>, one-character wait, exit code 1). A file that is found but cannot be used prints the
// reader's line (see loadDDS) and gives an invalid texture: it owns no GL name, bind() does nothing
// and destruction deletes nothing, so the game goes on. A valid texture owns exactly one GL texture
// object, created in the constructor and deleted in the destructor.
//
// Ownership: held through std::shared_ptr; neither copyable nor movable, so one object deletes the
// name. Needs a current OpenGL context from construction to destruction.
class Texture {
  public:
    // `path` is project-relative, e.g. "assets/textures/lightmap.dds".
    explicit Texture(std::string path, TextureUpload upload = TextureUpload::Compressed);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Makes GL_TEXTURE0 + unit active and binds the texture to its GL_TEXTURE_2D target. On an
    // invalid texture neither the active unit nor any binding changes.
    void bind(unsigned int unit) const;

    bool isValid() const { return static_cast<bool>(handle); }
    GLuint getHandle() const { return handle.get(); }

  private:
    // Swaps the bound compressed texture of `format`, mipmaps built, for an RGBA8 one with the same
    // texels.
    void replaceWithDecodedLevels(std::uint32_t format);

    GlHandle handle;
};
