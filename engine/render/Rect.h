/*
 * A float rectangle that stores its minimum corner and size and derives its other edges from them.
 */
#pragma once

#include <glm/vec2.hpp>

#include <algorithm>

namespace eng {

// An axis-aligned rectangle: position of the minimum corner and size. Used for
// camera viewports (0..1), pixel rectangles and UI rectangles.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  // The corners are not sorted; swapped ones give a negative size.
  static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 position() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // The far edges are excluded: from x 0 with width 10, 0 is inside and 10 is not.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // Strict comparisons, so rectangles that only share an edge do not overlap.
  bool Overlaps(const Rect& o) const { return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y; }
  Rect Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    // Without overlap the size is clamped to zero: spans 0..2 and 5..8 give x 5 and width 0, not
    // -3.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng
