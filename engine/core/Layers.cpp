/*
 * Keeps one process-wide table of names and layers that starts with the engine's own names and is
 * searched from the front. Names are unique, but several may share a layer.
 */
#include "engine/core/Layers.h"

#include "engine/core/Check.h"

#include <utility>
#include <vector>

namespace eng::LayerMask {
namespace {
using Names = std::vector<std::pair<std::string, int>>;

Names EngineNames() {
  return {{"Default", Layer::Default},
          {"TransparentFX", Layer::TransparentFX},
          {"Ignore Raycast", Layer::IgnoreRaycast},
          {"Water", Layer::Water},
          {"UI", Layer::UI}};
}

Names& Table() {
  static Names names = EngineNames();
  return names;
}
}  // namespace

void SetLayerName(int layer, const std::string& name) {
  QB_CHECK_OR_RETURN(layer >= 0 && layer < 32, "layer " + std::to_string(layer) + " for \"" + name + "\"");
  for (auto& [n, l] : Table())
    if (n == name) {
      // A known name moves to the new layer but keeps its position in the table.
      l = layer;
      return;
    }
  // Appended, so a second name for layer 4 comes after "Water" and LayerToName(4) still gives
  // "Water".
  Table().emplace_back(name, layer);
}

void ResetLayerNames() { Table() = EngineNames(); }

int NameToLayer(const std::string& name) {
  for (const auto& [n, layer] : Table())
    if (name == n) return layer;
  return -1;
}

std::string LayerToName(int layer) {
  for (const auto& [n, l] : Table())
    if (l == layer) return n;
  return {};
}

std::uint32_t GetMask(std::initializer_list<const char*> names) {
  std::uint32_t mask = 0;
  for (const char* name : names) {
    int layer = NameToLayer(name);
    // Unknown names give -1 and are skipped. "Default" and "UI" give 1 | 32 = 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace eng::LayerMask
