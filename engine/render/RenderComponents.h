#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"

namespace eng {

// Registers Camera, Light, MeshRenderer, SpriteRenderer, ParticleSystem,
// TrailRenderer and RenderSettings (SceneRenderSettings) with their template
// fields, and the ".mesh" and ".mat" resource loaders. Safe to call again.
void RegisterRenderComponents();

template <>
struct FieldTraits<CameraClearFlags> {
  static bool Load(CameraClearFlags& v, const nlohmann::json& j, LoadContext&);
};
template <>
struct FieldTraits<LightType> {
  static bool Load(LightType& v, const nlohmann::json& j, LoadContext&);
};
template <>
struct FieldTraits<ParticleShape> {
  static bool Load(ParticleShape& v, const nlohmann::json& j, LoadContext&);
};
template <>
struct FieldTraits<SimulationSpace> {
  static bool Load(SimulationSpace& v, const nlohmann::json& j, LoadContext&);
};
template <>
struct FieldTraits<ParticleStopAction> {
  static bool Load(ParticleStopAction& v, const nlohmann::json& j, LoadContext&);
};
template <>
struct FieldTraits<BlendMode> {
  static bool Load(BlendMode& v, const nlohmann::json& j, LoadContext&);
};

// A layer mask: a number, "Everything", "Nothing", or a list of layer names or numbers.
bool LoadLayerMask(std::uint32_t& mask, const nlohmann::json& j);

}  // namespace eng
