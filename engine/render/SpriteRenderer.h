#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <memory>

namespace eng {

// A sprite standing in the world, sized by its pixels per unit and drawn
// blended after the solid meshes.
class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;

  void set_color(const Color& c) { color = c; }

  void OnEnable() override;
  void OnDisable() override;
  ~SpriteRenderer() override;
};

}  // namespace eng
