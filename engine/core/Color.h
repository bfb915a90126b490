#pragma once

#include <glm/vec4.hpp>

#include <string>
#include <optional>

namespace eng {

// Linear RGBA in 0..1, as templates write it ("#rrggbb", "#rrggbbaa" or [r, g, b, a]).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }

  glm::vec4 vec() const { return {r, g, b, a}; }
  static Color Lerp(const Color& a, const Color& b, float t);
  // "#rgb", "#rrggbb" or "#rrggbbaa"; nullopt when malformed.
  static std::optional<Color> FromHex(const std::string& text);

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace eng
