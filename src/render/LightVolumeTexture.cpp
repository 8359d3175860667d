/*
 * Uploads a LightVolume's texels once into a trilinear, edge-clamped 3D texture. In use(), it
 * binds that texture together with the uniforms a shader needs to map a world position into it.
 */
#include "render/LightVolumeTexture.h"

LightVolumeTexture::LightVolumeTexture(const LightVolume& volume)
    : origin(volume.origin), spacing(volume.spacing), samples(volume.samples), scale(volume.scale) {
    handle = GlHandle::create(GlKind::Texture);
    glBindTexture(GL_TEXTURE_3D, handle.get());
    // Each texel is 4 bytes, so rows are already 4-byte aligned, and setting the alignment keeps
    // the upload independent of whatever an earlier upload left.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The width is samples.x, the height is samples.z and the depth is six slabs of samples.y,
    // which is the order texelIndex writes.
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, samples.x, samples.z, LightVolume::kFaces * samples.y, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, volume.texels.data());
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // Leaves the active unit's 3D binding at 0 rather than restoring the earlier one.
    glBindTexture(GL_TEXTURE_3D, 0);
}

void LightVolumeTexture::use(const ShaderProgram& shader, int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_3D, handle.get());
    shader.setUniformInt("lightVolume", unit);
    shader.setUniformVec3("lightVolumeOrigin", origin);
    shader.setUniformFloat("lightVolumeSpacing", spacing);
    glUniform3i(glGetUniformLocation(shader.getHandle(), "lightVolumeSamples"), samples.x, samples.y,
                samples.z);
    shader.setUniformFloat("lightVolumeScale", scale);
}
