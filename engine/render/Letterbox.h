#pragma once

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

// A rectangle of whole pixels, origin at the bottom-left.
struct PixelRect {
  glm::ivec2 origin{0};
  glm::ivec2 size{0};

  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where the picture goes in a window of `area` pixels so that it keeps its
// shape: the largest rectangle of `aspect` (width over height) centred in the
// area, with black bars on the two sides left over. An aspect of 0 or less
// fills the whole area.
inline PixelRect Letterbox(glm::ivec2 area, float aspect) {
  if (aspect <= 0.0f || area.x <= 0 || area.y <= 0) return {{0, 0}, area};
  PixelRect r;
  const float areaAspect = static_cast<float>(area.x) / static_cast<float>(area.y);
  if (areaAspect > aspect) {
    r.size = {std::max(1, static_cast<int>(std::lround(static_cast<float>(area.y) * aspect))), area.y};
  } else {
    r.size = {area.x, std::max(1, static_cast<int>(std::lround(static_cast<float>(area.x) / aspect)))};
  }
  r.size = {std::min(r.size.x, area.x), std::min(r.size.y, area.y)};
  r.origin = (area - r.size) / 2;
  return r;
}

}  // namespace eng
