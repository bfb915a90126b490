/*
 * Lights as many objects of a prebuilt row as the weapon's Star_level asks for. Awake builds the
 * row and leaves it dark; from then on notifications drive it while the component is enabled. The
 * show handler ignores its argument and reads the id from GameMgr, so weaponSkinID and
 * isShowWeaponStar must be set before the message is posted.
 */
#include "game/screens/armoury/WeaponStarMgr.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"

namespace qb {

void WeaponStarMgr::Awake() {
  starList.clear();
  if (star) {
    starList.emplace_back(star.get());
    // The template is entry 0, so the default MaxStar of 4 gives five objects.
    for (int i = 0; i < MaxStar; ++i) starList.emplace_back(eng::Instantiate(star.get(), transform()));
  }
  OnHideWeaponStar(nullptr);
}

void WeaponStarMgr::OnEnable() {
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::ShowWeaponStar, {this, &WeaponStarMgr::OnShowWeaponStar},
                           eng::Lifetime::WhileEnabled);
  bus.RegisterNotification(Notifications::HideWeaponStar, {this, &WeaponStarMgr::OnHideWeaponStar},
                           eng::Lifetime::WhileEnabled);
}

void WeaponStarMgr::OnShowWeaponStar(NotificationArgs*) {
  GameMgr* game = GameMgr::Instance();
  if (!game || !game->isShowWeaponStar) return;
  const Struct_Weapons* row =
      game->weaponSkinID >= 0 ? Struct_Weapons::Row(static_cast<std::size_t>(game->weaponSkinID)) : nullptr;
  const int stars = row ? static_cast<int>(row->Star_level) : 0;
  // Goes over the whole list so that falling from 4 stars to 2 also turns entries 2 and 3 off.
  for (std::size_t i = 0; i < starList.size(); ++i)
    if (starList[i]) starList[i]->SetActive(static_cast<int>(i) < stars);
}

void WeaponStarMgr::OnHideWeaponStar(NotificationArgs*) {
  for (const auto& s : starList)
    if (s) s->SetActive(false);
}

int WeaponStarMgr::shownStars() const {
  int n = 0;
  for (const auto& s : starList)
    if (s && s->activeSelf()) ++n;
  return n;
}

}  // namespace qb
