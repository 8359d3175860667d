#pragma once

#include <glm/glm.hpp>

#include <vector>

// A floating-point RGBA image that the texture and video painters draw into.
//
// Pixel (0, 0) is the first pixel of the first row, which is also the first row written to a file.
// Colours are linear 0..1 values per channel with straight (not premultiplied) alpha; values outside
// 0..1 are allowed while painting and are clamped only when converting to 8 bits. Coordinates passed
// to the wrapping accessors may be any integers: they repeat with the image size, so painters can
// draw across the edges of tiling textures.
class TextureCanvas {
  public:
    TextureCanvas(int width, int height, const glm::vec4& fill = glm::vec4(0.0f));

    int width() const { return width_; }
    int height() const { return height_; }

    // Pixel with wrapping coordinates.
    glm::vec4& at(int x, int y);
    const glm::vec4& at(int x, int y) const;

    // Porter-Duff "over" of `colour` onto the pixel, its alpha scaled by `coverage` (0..1).
    void blend(int x, int y, const glm::vec4& colour, float coverage);

    // Bilinear read with wrapping, at pixel-centre coordinates (x = 0.5 is the middle of column 0).
    glm::vec4 sample(float x, float y) const;

    // Reverses the row order, for quads whose v runs from the bottom of the picture to its top.
    void flipRows();

    // 8-bit RGBA, rounded and clamped, first row first.
    std::vector<unsigned char> toRgba8() const;
    // 8-bit RGB without alpha, first row first.
    std::vector<unsigned char> toRgb8() const;

  private:
    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};
