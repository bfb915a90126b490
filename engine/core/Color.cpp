/*
 * Blends colors channel by channel and parses hex color text.
 */
#include "engine/core/Color.h"

#include <cctype>

namespace eng {

// t is not clamped, so values outside 0..1 go past the two colors.
Color Color::Lerp(const Color& x, const Color& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

std::optional<Color> Color::FromHex(const std::string& text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  std::string hex = text.substr(1);
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  // Each digit is doubled: "#f80" reads as "ff8800", giving 1, 136/255 and 0, with alpha 1.
  if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  auto channel = [&](int i) { return std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f; };
  return Color(channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f);
}

}  // namespace eng
