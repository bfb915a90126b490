#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/TypeRegistry.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace eng {

// How a material is drawn: lit by the sun and ambient light, unlit, blended
// over what is behind it, or the gradient sky.
enum class ShaderKind { Lit, Unlit, Transparent, Sky };

// Colour, optional texture and shading of a surface. Renderers own their
// material by value, so changing one renderer's colour changes only it.
class Material : public Asset {
 public:
  ShaderKind shader = ShaderKind::Lit;
  Color color = Color::White();
  std::shared_ptr<Texture2D> mainTexture;
  glm::vec2 textureScale{1.0f};
  glm::vec2 textureOffset{0.0f};
  // The gradient sky: top above, horizon at eye level, bottom below; the
  // exponent sharpens the blend towards the horizon.
  Color skyTop{0.25f, 0.45f, 0.85f, 1.0f};
  Color skyHorizon{0.75f, 0.85f, 0.95f, 1.0f};
  Color skyBottom{0.35f, 0.33f, 0.3f, 1.0f};
  float skyExponent = 1.0f;

  void set_color(const Color& c) { color = c; }
  bool transparent() const { return shader == ShaderKind::Transparent; }

  // {"shader": "Lit"|"Unlit"|"Transparent"|"Sky", "color": ..., "texture": "path",
  //  "textureScale": [x, y], "textureOffset": [x, y], "top"/"horizon"/"bottom": colour, "exponent": n}.
  // Each bad key is logged at its path and leaves its property as it was;
  // false when there was one.
  bool ReadJson(const nlohmann::json& json, LoadContext& errors);
  // Reads a ".mat" file (JSON as above); null and logged when unusable.
  static std::shared_ptr<Material> FromFile(const std::string& file);
};

// A material in a template: an inline object as above, or a ".mat" resource path.
template <>
struct FieldTraits<Material> {
  static bool Load(Material& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldTraits<std::shared_ptr<Material>> {
  static bool Load(std::shared_ptr<Material>& v, const nlohmann::json& j, LoadContext& ctx);
};

// A texture or sprite field: its resource path.
template <>
struct FieldTraits<std::shared_ptr<Texture2D>> {
  static bool Load(std::shared_ptr<Texture2D>& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
  static bool Load(std::shared_ptr<Sprite>& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace eng
