#include "engine/core/Summary.h"

#include <utility>
#include <vector>

namespace eng::Summary {
namespace {
std::vector<std::pair<std::string, Field>>& Fields() {
  static std::vector<std::pair<std::string, Field>> fields;
  return fields;
}
}  // namespace

void Add(const std::string& name, Field field) {
  for (auto& [n, f] : Fields())
    if (n == name) {
      f = std::move(field);
      return;
    }
  Fields().emplace_back(name, std::move(field));
}

void Remove(const std::string& name) {
  std::erase_if(Fields(), [&](const auto& p) { return p.first == name; });
}

void Clear() { Fields().clear(); }

nlohmann::json Build() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, field] : Fields()) out[name] = field();
  return out;
}

}  // namespace eng::Summary
