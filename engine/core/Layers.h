#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace eng {

// Layers are numbers from 0 to 31, the same in every scene and template.
// The engine knows only its own few; the game names the rest
// (LayerMask::SetLayerName) before it loads content, and templates may then
// name a layer instead of giving its number.
namespace Layer {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
}  // namespace Layer

namespace LayerMask {
// Adds a name for a layer; a layer may have several (the first is its own).
void SetLayerName(int layer, const std::string& name);
// Back to the engine's own names only.
void ResetLayerNames();
// -1 for an unknown name.
int NameToLayer(const std::string& name);
std::string LayerToName(int layer);
std::uint32_t GetMask(std::initializer_list<const char*> names);
constexpr std::uint32_t Everything = 0xffffffffu;
// What rays hit when no mask is given: everything but "Ignore Raycast".
constexpr std::uint32_t DefaultRaycastLayers = ~(1u << Layer::IgnoreRaycast);
}  // namespace LayerMask

}  // namespace eng
