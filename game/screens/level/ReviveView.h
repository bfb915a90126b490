#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

namespace eng {
class Text;
}

namespace qb {

// The offer to revive after the soldier's death, over the game screen. It
// counts down from 5 on real time (bullet time does not stretch it) and
// stops counting while a rewarded advert plays; the advert revives the
// soldier and pays a gold gift, a countdown that runs out loses the level.
// Cached for the run like every screen; each opening starts a new count.
class ReviveView : public Form {
 public:
  static constexpr int kCountFrom = 5;

  eng::Ref<eng::Text> countDown;
  eng::Ref<eng::Text> goldItem;
  int get_gold = 0;
  float countTime = 0;
  int count = 0;
  bool clickAd = false;

  // No backdrop: the game screen stays visible below; the template darkens it.
  void Awake() override;
  void OnEnable() override;
  void OnOpen() override;
  void Update() override;

  void OnClickAdButton();

 private:
  void OnAdvertResult(RewardAdsResult result);
  void ShowCount();
  void RestartCount();
};

}  // namespace qb
