#pragma once

#include "game/bridge/VelkPlugin.h"

#include "engine/core/Routine.h"

#include <string>

namespace qb {

// The bridge the game installs on the boot object: it drives the host's
// purchase and advert flows, shows the purchase-wait overlay and the result
// tip, pauses the game's audio while an advert plays, turns the host's advert
// codes into one result per rewarded advert and sends tracking events to the
// publisher's endpoint as HTTP GET requests.
class VelkPlugin_Vostrel : public VelkPlugin {
 public:
  static constexpr const char* kPurchaseSuccessTip = "Purchase success!";
  static constexpr const char* kPurchaseFailedTip = "Purchase failed! Please try again later!";

  // The player's id at the publisher; only the host's login answer sets it,
  // again after every start.
  std::string UserId;
  int ChannelId = 201;
  // The host said the rewarded advert on screen earned its reward.
  bool IsRewardSuccess = false;
  // The tracking endpoint (a setting: --track-url or the settings file); empty
  // drops every event.
  std::string trackUrl;

  void DoInit(const ParamDic& paramDic = {}) override;
  void DoPay(const std::string& productId, IAPCallback callback) override;
  void DoShowBannerAd(const ParamDic& paramDic = {}) override;
  void DoHideBannerAd(const ParamDic& paramDic = {}) override;
  void DoShowRewardAd(const ParamDic& paramDic, RewardAdsResultCallback callback) override;
  void DoShowInterstitialAd(const ParamDic& paramDic = {}) override;
  void DoVibrate(const ParamDic& paramDic = {}) override;
  void DoTrackEvents(const ParamDic& paramDic) override;

  void VelkCall_LoginCallback(const std::string& param) override;
  void VelkCall_RewardAdCallback(const std::string& param) override;
  void VelkCall_PayCallback(const std::string& param) override;
  void VelkCall_OnClickBannerAd(const std::string& param) override;
  void VelkCall_OnClickInterstitialAd(const std::string& param) override;

  std::string Event_TrackUrl() const { return trackUrl; }
  // One GET for the finished URL, as a routine of this component.
  void Event_DoGet(const std::string& getUrl);

 private:
  // Music and sound effects: the hooks when set, else the game's AudioMgr.
  void PauseAudio();
  void ResumeAudio();
  eng::Routine EventGetRoutine(std::string getUrl);
  // The pending purchase gets its one answer and is forgotten.
  void FinishPurchase(bool success, const std::string& productId);
  // The pending rewarded advert gets its one result and is forgotten.
  void FinishRewardAd(RewardAdsResult result);
};

}  // namespace qb
