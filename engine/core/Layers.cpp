#include "engine/core/Layers.h"

#include <array>
#include <utility>

namespace eng::LayerMask {
namespace {
constexpr std::array<std::pair<const char*, int>, 12> kLayers{{
    {"Default", Layer::Default},
    {"TransparentFX", Layer::TransparentFX},
    {"Ignore Raycast", Layer::IgnoreRaycast},
    {"Water", Layer::Water},
    {"UI", Layer::UI},
    {"Enemy", Layer::Enemy},
    {"Hostage", Layer::Hostage},
    {"Exploder", Layer::Exploder},
    {"Model", Layer::Model},
    {"GUI", Layer::GUI},
    {"PlayerModel", Layer::PlayerModel},
    {"Layer16", Layer::PlayerModel},
}};
}  // namespace

int NameToLayer(const std::string& name) {
  for (const auto& [n, layer] : kLayers)
    if (name == n) return layer;
  return -1;
}

std::string LayerToName(int layer) {
  for (const auto& [n, l] : kLayers)
    if (l == layer) return n;
  return {};
}

std::uint32_t GetMask(std::initializer_list<const char*> names) {
  std::uint32_t mask = 0;
  for (const char* name : names) {
    int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace eng::LayerMask
