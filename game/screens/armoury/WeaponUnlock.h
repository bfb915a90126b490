#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace qb {

// The weapon-unlock progress bar on the win screen: how far the level just
// won has brought the player towards the level row's weapon. The bar fills
// in one second of real time; at 100 it asks for the weapon-unlock offer
// once. Lives on the cached win screen for the whole run.
class WeaponUnlock : public eng::Component {
 public:
  eng::Ref<eng::Image> progress;
  eng::Ref<eng::Text> weaponName;
  // The offer was already opened for a full bar; cleared by a bar below 100.
  bool show = false;

  static constexpr float kFillTime = 1.0f;

  // Reads the current level's row: hides the bar for no progress, otherwise
  // names the weapon and fills the bar from 0.
  void ShowDetails();

 private:
  void OnFilled(float target);

  eng::Tween fill_;
};

}  // namespace qb
