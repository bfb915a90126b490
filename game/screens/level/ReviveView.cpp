#include "game/screens/level/ReviveView.h"

#include "game/bridge/ADMgr.h"
#include "game/bridge/VelkPlugin.h"
#include "game/core/app/AppGame.h"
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

VelkPlugin* Plugin() {
  AppGame* app = AppGame::Instance();
  return app ? app->Plugin() : nullptr;
}

void Track(const char* type) {
  if (VelkPlugin* plugin = Plugin()) plugin->DoTrackEvents({{"behaviour", "other"}, {"type", type}});
}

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
  Track("50");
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
  Track("51");
  // Set before asking: the bridge may answer before the call returns.
  clickAd = true;
  VelkPlugin* plugin = Plugin();
  if (!plugin) {
    OnAdvertResult(false);
    return;
  }
  eng::Ref<ReviveView> self(this);
  plugin->DoShowRewardAd({}, [self](RewardAdsResult result) {
    if (self) self->OnAdvertResult(result == RewardAdsResult::SUCCESS);
  });
}

void ReviveView::OnAdvertResult(bool success) {
  Track("52");
  if (!success) {
    clickAd = false;
    RestartCount();
    return;
  }
  ADMgr::Instance()->StartCDCount(ADType::Interstitial);
  Track("53");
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
