#pragma once

#include <GL/glew.h>

#include <string>

// An image file decoded by stb_image into tightly packed 8-bit rows, top row first, unflipped. The
// pixels belong to the object and are freed with it; it cannot be copied.
class DecodedImage {
  public:
    // `components` 0 keeps the file's own component count; 1 to 4 converts to that many.
    DecodedImage(const std::string& path, int components);
    ~DecodedImage();

    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;

    // False when the file could not be read or decoded; nothing can be uploaded then.
    bool isValid() const { return pixels != nullptr && format != 0; }

    // Uploads the pixels as level 0 of the 2D texture bound to the active unit, in the unsized format
    // of their component count: 1 -> GL_RED, 2 -> GL_RG, 3 -> GL_RGB, 4 -> GL_RGBA. The unpack
    // alignment is 1 during the upload and restored afterwards. Needs a current OpenGL context and a
    // valid image.
    void uploadLevel0() const;

  private:
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    GLenum format = 0;
};
