/*
 * Rebuilds the balloon field whenever it is enabled and passes the balloons' notifications on to
 * the whole group. One balloon's pop locks the others; its end brings the choice notification,
 * which turns the rest to adverts after the first prize, and then the unlock.
 */
#include "game/screens/gift/GiftBallGroup.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/screens/gift/GiftBallItem.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string>

namespace qb {

void GiftBallGroup::OnEnable() {
  firstGift = true;
  GiftBallItem* original = giftBallItem.get();
  if (!original) return;
  // The template is active while it is copied and hidden again once the copies exist, so it never
  // stays on show as a tenth balloon.
  original->gameObject()->SetActive(true);
  NotificationMgr& bus = NotificationMgr::Instance();
  constexpr eng::Lifetime kEnabled = eng::Lifetime::WhileEnabled;
  bus.RegisterNotification(Notifications::UnlockAllBtn, {this, &GiftBallGroup::UnlockAllBtn}, kEnabled);
  bus.RegisterNotification(Notifications::LockAllBtn, {this, &GiftBallGroup::LockAllBtn}, kEnabled);
  bus.RegisterNotification(Notifications::ChooseGiftBall, {this, &GiftBallGroup::ChooseGiftBall}, kEnabled);
  for (const eng::Ref<GiftBallItem>& old : giftBallArray) {
    if (!old) continue;
    // Out of the layout at once; the object itself goes at the frame's end.
    old->gameObject()->SetActive(false);
    eng::Destroy(old->gameObject());
  }
  giftBallArray.clear();
  eng::Transform* field = original->transform()->parent();
  for (int k = 1; k <= kBalloons; ++k) {
    GiftBallItem* item = eng::Instantiate(original, field);
    item->gameObject()->set_name("GiftBall" + std::to_string(k));
    // The looks repeat in threes: k = 5 gives (5 - 1) % 3 + 1 = 2, so "02".
    item->InitItemInfo("0" + std::to_string((k - 1) % 3 + 1));
    giftBallArray.emplace_back(item);
  }
  original->gameObject()->SetActive(false);
}

void GiftBallGroup::LockAllBtn(NotificationArgs*) {
  for (const eng::Ref<GiftBallItem>& item : giftBallArray)
    if (item && !item->selected) item->LockBtn();
}

void GiftBallGroup::UnlockAllBtn(NotificationArgs*) {
  for (const eng::Ref<GiftBallItem>& item : giftBallArray)
    if (item && !item->selected) item->UnlockBtn();
}

void GiftBallGroup::ChooseGiftBall(NotificationArgs*) {
  // Only the first prize changes the field; later ones find the advert buttons already shown.
  if (!firstGift) return;
  TrackOther("41");
  for (const eng::Ref<GiftBallItem>& item : giftBallArray)
    if (item && !item->selected) item->ShowADBtn();
  firstGift = false;
}

}  // namespace qb
