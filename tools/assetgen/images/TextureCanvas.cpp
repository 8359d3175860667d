/*
 * Keeps the picture as one row-major vector of float colours and maps every wrapped (x, y) into
 * it, so writing, blending and bilinear sampling all repeat across the edges. flipRows and the
 * 8-bit converters then turn the finished picture into file rows.
 */
#include "images/TextureCanvas.h"

#include <algorithm>
#include <cmath>

// Sizes below 1 become 1, so the wrapping modulo never divides by zero.
TextureCanvas::TextureCanvas(int width, int height, const glm::vec4& fill)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

static int wrapIndex(int value, int size) {
    // C++ % keeps the sign of the dividend: -1 % 4 is -1, which the add turns into 3.
    const int r = value % size;
    return r < 0 ? r + size : r;
}

glm::vec4& TextureCanvas::at(int x, int y) {
    return pixels_[static_cast<std::size_t>(wrapIndex(y, height_)) * width_ + wrapIndex(x, width_)];
}

const glm::vec4& TextureCanvas::at(int x, int y) const {
    return pixels_[static_cast<std::size_t>(wrapIndex(y, height_)) * width_ + wrapIndex(x, width_)];
}

void TextureCanvas::blend(int x, int y, const glm::vec4& colour, float coverage) {
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    // Besides skipping a no-op, returning here keeps outA from being zero when the pixel is also
    // empty (dst.a 0).
    if (a <= 0.0f) {
        return;
    }
    glm::vec4& dst = at(x, y);
    const float outA = a + dst.a * (1.0f - a);
    // Straight alpha: over an opaque pixel outA stays 1, and a colour with alpha 0.5 ends as half
    // itself and half the old pixel.
    const glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
    dst = glm::vec4(rgb, outA);
}

glm::vec4 TextureCanvas::sample(float x, float y) const {
    // The half-pixel shift puts pixel centres on integers: x = 0.5 reads column 0 alone, while x =
    // 0 mixes the last column and column 0 equally.
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    const glm::vec4 top = glm::mix(at(x0, y0), at(x0 + 1, y0), tx);
    const glm::vec4 bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return glm::mix(top, bottom, ty);
}

void TextureCanvas::flipRows() {
    // Swapping only the top half with the bottom half reverses the rows; the middle row of an odd
    // height stays put.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_,
                         pixels_.begin() + static_cast<std::ptrdiff_t>(y + 1) * width_,
                         pixels_.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * width_);
    }
}

static unsigned char toByte(float value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::vector<unsigned char> TextureCanvas::toRgba8() const {
    std::vector<unsigned char> out;
    out.reserve(pixels_.size() * 4);
    for (const glm::vec4& p : pixels_) {
        out.push_back(toByte(p.r));
        out.push_back(toByte(p.g));
        out.push_back(toByte(p.b));
        out.push_back(toByte(p.a));
    }
    return out;
}

std::vector<unsigned char> TextureCanvas::toRgb8() const {
    std::vector<unsigned char> out;
    out.reserve(pixels_.size() * 3);
    for (const glm::vec4& p : pixels_) {
        out.push_back(toByte(p.r));
        out.push_back(toByte(p.g));
        out.push_back(toByte(p.b));
    }
    return out;
}
