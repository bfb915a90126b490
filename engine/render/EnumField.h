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

// Adds a field whose loader is written by hand (values that are not a plain member type).
template <class T, class Builder>
void AddCustomField(Builder& builder, const std::string& name,
                    std::function<bool(T&, const nlohmann::json&, LoadContext&)> load) {
  FieldBinding binding;
  binding.name = name;
  binding.load = [load = std::move(load)](Component& c, const nlohmann::json& j, LoadContext& ctx) {
    return load(static_cast<T&>(c), j, ctx);
  };
  builder.type().fields.push_back(std::move(binding));
}

}  // namespace eng
