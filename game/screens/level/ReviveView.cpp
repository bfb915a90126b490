#include "game/screens/level/ReviveView.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "game/bridge/ADMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/profile/PlayerData.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <string>

namespace qb {
namespace {

constexpr int kGiftUpToLevel20 = 1000;
constexpr int kGiftLater = 3000;

float Now() { return static_cast<float>(eng::Time::realtimeSinceStartup()); }

}  // namespace

void ReviveView::Awake() { DirtyNode::Awake(); }

void ReviveView::OnEnable() {
  TimeScaleMgr::SetTimeScaleNormal();
  get_gold = PlayerData::Instance().my_GameData.NowLevel <= 20 ? kGiftUpToLevel20 : kGiftLater;
  if (goldItem) goldItem->set_text("+" + std::to_string(get_gold));
  clickAd = false;
  RestartCount();
}

void ReviveView::OnOpen() {
  Form::OnOpen();
  TrackOther("50");
}

void ReviveView::Update() {
  // Stopped at 0: the fail screen takes over, and a fail screen that cannot
  // open must not be asked for again every second.
  if (clickAd || count <= 0) return;
  const float now = Now();
  if (now - countTime <= 1.0f) return;
  --count;
  countTime = now;
  ShowCount();
  if (count == 0) NotificationMgr::Instance().PostNotification(Notifications::GameOver);
}

void ReviveView::OnClickAdButton() {
  // One advert at a time: a second tap while one plays would pay twice.
  if (clickAd) return;
  TrackOther("51");
  // Set before asking: the bridge may answer before the call returns.
  clickAd = true;
  if (!AskRewardAdvert(this, &ReviveView::OnAdvertResult)) OnAdvertResult(RewardAdsResult::FAIL);
}

void ReviveView::OnAdvertResult(RewardAdsResult result) {
  TrackOther("52");
  if (result != RewardAdsResult::SUCCESS) {
    clickAd = false;
    RestartCount();
    return;
  }
  ADMgr::Instance()->StartCDCount(ADType::Interstitial);
  TrackOther("53");
  PlayerData& profile = PlayerData::Instance();
  profile.AddPropCount(PropType::Gold, std::to_string(get_gold));
  profile.SaveData();
  NotificationMgr::Instance().PostNotification(Notifications::PlayerBackAlive);
}

void ReviveView::ShowCount() {
  if (countDown) countDown->set_text(std::to_string(count));
}

void ReviveView::RestartCount() {
  count = kCountFrom;
  countTime = Now();
  ShowCount();
}

}  // namespace qb
