#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

// One line of capital letters laid out as line segments (a single-stroke "pen" font), for painting
// readable titles at any size with smooth edges and outlines.
//
// Coordinates are in the caller's pixel units with y pointing down: the line's top-left corner is at
// (0, 0), capitals are `capHeight` tall. Supported: A-Z, 0-9, space, '!' and '-'; any other character
// advances like a space. The painter decides the pen thickness, so glyph shapes leave room for a pen
// of about capHeight / 6 around the advance.
class StrokeText {
  public:
    StrokeText(const std::string& text, float capHeight);

    float width() const { return width_; }
    float height() const { return capHeight_; }

    // Distance from `p` to the nearest stroke centre line; a very large value for an empty line.
    float distance(const glm::vec2& p) const;

  private:
    struct Segment {
        glm::vec2 a;
        glm::vec2 b;
    };

    float capHeight_;
    float width_ = 0.0f;
    std::vector<Segment> segments_;
};
