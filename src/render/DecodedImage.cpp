/*
 * Decodes an image with stb_image and keeps the pixel buffer and an unsized GL format until
 * destruction. uploadLevel0 sends the pixels as tightly packed rows.
 */
#include "render/DecodedImage.h"

#include "render/TightPixelRows.h"

#include <stb_image.h>

namespace {

// 0 for component counts stb_image never returns.
GLenum formatForComponents(int components) {
    switch (components) {
    case 1:
        return GL_RED;
    case 2:
        return GL_RG;
    case 3:
        return GL_RGB;
    case 4:
        return GL_RGBA;
    default:
        return 0;
    }
}

} // namespace

DecodedImage::DecodedImage(const std::string& path, int components) {
    int fileComponents = 0;
    pixels = stbi_load(path.c_str(), &width, &height, &fileComponents, components);
    // With components nonzero, stb returns that many per pixel, so the format follows the request
    // rather than the file's count.
    format = formatForComponents(components != 0 ? components : fileComponents);
}

DecodedImage::~DecodedImage() {
    stbi_image_free(pixels);
}

void DecodedImage::uploadLevel0() const {
    // Held across the upload, so a row whose width is not a multiple of 4, such as 5 RGB pixels =
    // 15 bytes, is read without padding.
    const TightPixelRows tightRows;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
}
