/*
 * Uploads a baked light atlas as a GL_RGB10_A2 texture and restores the caller's 2D binding
 * afterwards. use binds the texture to a unit and sets the sampler and scale uniforms.
 */
#include "render/LightAtlasTexture.h"

#include <cstdint>

LightAtlasTexture::LightAtlasTexture(const LightAtlas& atlas) : scale(atlas.scale) {
    GLint previous = 0;
    // Saved so that building the texture leaves the caller's bound texture unchanged.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    handle = GlHandle::create(GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, handle.get());
    // Each texel is one 32-bit word, so every row is a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // An empty atlas still gives a complete texture: one dark texel.
    const std::uint32_t dark = 3u << 30;
    const bool empty = atlas.texels.empty();
    // An empty atlas uploads a 1×1 texture holding the single dark texel.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB10_A2, empty ? 1 : atlas.width, empty ? 1 : atlas.height, 0, GL_RGBA,
                 GL_UNSIGNED_INT_2_10_10_10_REV, empty ? &dark : atlas.texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only level 0 exists, so capping the levels keeps the texture complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

void LightAtlasTexture::use(const ShaderProgram& shader, int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, handle.get());
    shader.setUniformInt("lightAtlas", unit);
    // Texels hold the square root of light divided by scale, so a fetched value needs this scale
    // to become light again.
    shader.setUniformFloat("lightAtlasScale", scale);
}
