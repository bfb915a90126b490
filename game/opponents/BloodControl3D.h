#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace eng {
class SpriteRenderer;
}

namespace qb {

// The health bar above an enemy's head, added by the spawner with the bar's
// sprite. SynBlood shortens the sprite to the health left; FlashBlood (for
// bosses) flashes it to endColor and back. Lives with its enemy.
class BloodControl3D : public eng::Component {
 public:
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  float maxWidth = 0;
  float maxHeight = 0;
  eng::Color endColor = eng::Color::White();
  float frequency = 0.5f;
  eng::Color beginColor = eng::Color::White();

  void Start() override;
  void OnDestroy() override;
  void SynBlood(float percentage);
  // endColor over `frequency` seconds, then back to beginColor as long again.
  void FlashBlood();

 private:
  bool measured_ = false;
};

}  // namespace qb
