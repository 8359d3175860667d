#pragma once

#include <GL/glew.h>

// Scope guard for uploading tightly packed pixel rows (as image decoders return them): sets the pixel
// unpack alignment to 1 for its lifetime and restores the previous value on destruction. With
// OpenGL's default alignment of 4, rows whose byte size is not a multiple of 4 (a 5-pixel RGB row is
// 15 bytes) would be read as padded and the upload would run past the end of the pixels.
// Needs a current OpenGL context for its whole life.
class TightPixelRows {
  public:
    TightPixelRows();
    ~TightPixelRows();

    TightPixelRows(const TightPixelRows&) = delete;
    TightPixelRows& operator=(const TightPixelRows&) = delete;

  private:
    GLint previousAlignment = 4;
};
