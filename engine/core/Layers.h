#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Named layers have fixed numbers, the same in every scene and template.
namespace Layer {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Enemy = 8;
constexpr int Hostage = 9;
constexpr int Exploder = 10;
constexpr int Model = 11;  // weapon previews
constexpr int GUI = 12;
constexpr int PlayerModel = 16;  // skin previews
}  // namespace Layer

namespace LayerMask {
// -1 for an unknown name.
int NameToLayer(const std::string& name);
std::string LayerToName(int layer);
std::uint32_t GetMask(std::initializer_list<const char*> names);
constexpr std::uint32_t Everything = 0xffffffffu;
// What rays hit when no mask is given: everything but "Ignore Raycast".
constexpr std::uint32_t DefaultRaycastLayers = ~(1u << Layer::IgnoreRaycast);
}  // namespace LayerMask

}  // namespace eng
