#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Button;
class Transform;
}  // namespace eng

namespace qb {

class SignItem;

// The seven-day sign-in, opened over the home screen when today's reward is
// still to be claimed: a tap on today's item claims it, the big button
// claims it twice over for a rewarded advert (on day 7, while its weapon is
// still to come, the weapon button does the same), and yesterday's missed
// day can be made up for an advert. Cached for the run; each opening reads
// the calendar and sets the items up anew.
class SignView : public Form {
 public:
  eng::Ref<eng::Transform> content;
  eng::Ref<eng::Button> closeBtn;
  eng::Ref<eng::Button> rewardBtn;
  eng::Ref<eng::Button> weaponBtn;
  std::vector<eng::Ref<SignItem>> items;
  int nowDay = 1;
  // The cycle day the double claim in progress is for.
  static inline int s_NowDay = 1;

  void Awake() override;
  void OnOpen() override;
  void OnClose() override;

  // Today's cycle day.
  int GetNowDate();
  void AddOnClickFunc();
  void InitItem();
  void RewardOnClick();
  void CloseView();

 private:
  void OnDoubleAdvert(RewardAdsResult result);
  void ShowBigButtons();

  bool waitingAdvert_ = false;
};

}  // namespace qb
