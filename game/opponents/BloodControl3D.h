#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace eng {
class SpriteRenderer;
}

namespace qb {

// The health bar above an enemy's head, added by the spawner with the bar's
// sprite. SynBlood shortens the sprite to the health left. The flash that
// bosses use comes with issue 14 (enemies that act and fight back), which
// completes this class.
class BloodControl3D : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  float maxWidth = 0;
  float maxHeight = 0;
  eng::Color endColor = eng::Color::White();
  float frequency = 0.5f;
  eng::Color beginColor = eng::Color::White();

  void Start() override;
  void SynBlood(float percentage);

 private:
  bool measured_ = false;
};

}  // namespace qb
