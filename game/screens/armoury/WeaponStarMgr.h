#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <vector>

namespace qb {

class NotificationArgs;

// The row of stars that shows a weapon's grade (the weapon row's
// Star_level) in the armoury's weapon panel. The template star and MaxStar
// copies of it are made once; while the row is shown it follows the
// ShowWeaponStar and HideWeaponStar notifications for the weapon the game
// manager names (weaponSkinID). Part of the cached armoury screen.
class WeaponStarMgr : public eng::Component {
 public:
  int MaxStar = 4;
  eng::Ref<eng::GameObject> star;
  std::vector<eng::Ref<eng::GameObject>> starList;

  void Awake() override;
  void OnEnable() override;
  int shownStars() const;

 private:
  void OnShowWeaponStar(NotificationArgs*);
  void OnHideWeaponStar(NotificationArgs*);
};

}  // namespace qb
