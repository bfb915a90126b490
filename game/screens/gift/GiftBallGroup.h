#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace qb {

class GiftBallItem;
class NotificationArgs;

// The field of nine balloons on the gift screen. Each time it becomes active
// it throws away the balloons of the last screen and makes nine fresh ones
// beside its template; the first pop is free, after it every other balloon
// shows its advert button. It answers the balloons' lock, unlock and choice
// notifications while it is active. Lives with the gift screen.
class GiftBallGroup : public eng::Component {
 public:
  static constexpr int kBalloons = 9;

  eng::Ref<GiftBallItem> giftBallItem;
  std::vector<eng::Ref<GiftBallItem>> giftBallArray;
  bool firstGift = true;

  void OnEnable() override;

  void UnlockAllBtn(NotificationArgs* param);
  void LockAllBtn(NotificationArgs* param);
  void ChooseGiftBall(NotificationArgs* param);
};

}  // namespace qb
