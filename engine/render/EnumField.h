#pragma once

#include "engine/core/TypeRegistry.h"

#include <string>
#include <utility>

namespace eng {

// Reads an enum field written as its name ("Orthographic") or its number.
template <class E, std::size_t N>
bool LoadEnumField(E& v, const nlohmann::json& j, const std::pair<const char*, E> (&names)[N]) {
  if (j.is_number_integer()) {
    int n = j.get<int>();
    for (const auto& [name, value] : names)
      if (static_cast<int>(value) == n) {
        v = value;
        return true;
      }
    return false;
  }
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  for (const auto& [name, value] : names)
    if (s == name) {
      v = value;
      return true;
    }
  return false;
}

}  // namespace eng
