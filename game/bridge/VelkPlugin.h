#pragma once

#include "game/bridge/BridgeTypes.h"

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class HostBridge;
}

namespace qb {

// What the bridge asks of the rest of the game: start the game once the host
// is set up, show and hide the purchase-wait overlay, show a short tip, and
// pause or resume the game's audio around adverts. Start-up connects them to
// AppGame and the tips layer; unset audio hooks go to AudioMgr, any other
// unset hook does nothing.
struct BridgeHooks {
  std::function<void()> startGame;
  // IAPLoadingView pushed on the tips layer, closing the other tips first.
  std::function<void()> openPurchaseWait;
  // IAPLoadingView closed on the tips layer.
  std::function<void()> closePurchaseWait;
  // TipsView pushed on the tips layer (the others stay) with the message.
  std::function<void(const std::string& message)> showTip;
  // Music and sound effects.
  std::function<void()> pauseAudio;
  std::function<void()> resumeAudio;
};

// The game's line to the phone's host platform: it calls host methods named
// "AndroidCall_..." with one string, and the host answers with "VelkCall_..."
// messages sent to the scene object carrying this component. This class holds
// the protocol and a default for every operation that lets the game run with
// no native side at all (adverts and purchases succeed at once);
// VelkPlugin_Vostrel is the one the game installs. It lives on the boot
// object for the whole run.
//
// The host is the engine's HostBridge service unless one is set here. A host
// call that fails (no host, or the host throws) is logged and reported to the
// operation as a failure; it never reaches the game code that asked.
class VelkPlugin : public eng::Component {
 public:
  static constexpr const char* PARAM_SEPARATOR = "&_&";

  VelkPlugin() = default;

  // Splits at every "&_&", keeping empty entries ("0&_&" is "0" and "").
  static std::vector<std::string> ParseParams(const std::string& paramStr);
  // The dictionary's values for `paramKeys`, in key order, joined by "&_&".
  // No dictionary gives ""; a missing key is logged and gives "".
  static std::string FormatParams(const ParamDic* paramDic, const std::vector<std::string>& paramKeys);

  const RewardAdsResultCallback& rewardAdsResultCallback() const { return m_RewardAdsResultCallback; }
  void set_rewardAdsResultCallback(RewardAdsResultCallback callback) {
    m_RewardAdsResultCallback = std::move(callback);
  }
  const IAPCallback& iapCallback() const { return m_IAPCallback; }
  void set_iapCallback(IAPCallback callback) { m_IAPCallback = std::move(callback); }

  virtual void DoInit(const ParamDic& paramDic = {});
  virtual void DoLogin(const ParamDic& paramDic = {});
  virtual void DoLogout(const ParamDic& paramDic = {});
  virtual void DoPay(const std::string& productId, IAPCallback callback);
  virtual void DoShowBannerAd(const ParamDic& paramDic = {});
  virtual void DoHideBannerAd(const ParamDic& paramDic = {});
  virtual void DoShowRewardAd(const ParamDic& paramDic, RewardAdsResultCallback callback);
  virtual void DoShowInterstitialAd(const ParamDic& paramDic = {});
  virtual void DoTrackEvents(const ParamDic& paramDic);
  virtual void DoTrackSelectServer(const ParamDic& paramDic = {});
  virtual void DoTrackCreateRole(const ParamDic& paramDic = {});
  virtual void DoTrackRoleLevelUp(const ParamDic& paramDic = {});
  virtual void DoTrackRoleLogin(const ParamDic& paramDic = {});
  virtual void DoTrackFinishTutorial(const ParamDic& paramDic = {});
  virtual void DoTrackPurchase(const ParamDic& paramDic = {});
  virtual void DoTrackVipLevelUp(const ParamDic& paramDic = {});
  virtual void DoTrackLogout(const ParamDic& paramDic = {});
  virtual void DoTrackExitGame(const ParamDic& paramDic = {});
  virtual void DoShowFacebook(const ParamDic& paramDic = {});
  virtual void DoShowCustomerService(const ParamDic& paramDic = {});
  virtual std::string DoGetServerIp();
  virtual void DoKillApp();
  virtual void DoReStartApp();
  virtual std::string DoGetBatteryLevel();
  virtual std::string DoGetAppVersion();
  virtual void DoVibrate(const ParamDic& paramDic = {});
  virtual std::string GetUserId();
  virtual std::string GetUserToken();
  virtual std::string GetPublisherGameId();
  virtual std::string GetPublisherUserId();
  virtual std::string GetPublisherUserName();
  virtual std::string GetChannelId1();
  virtual std::string GetChannelId2();
  virtual std::string GetRateUsUrl();
  virtual std::string GetAppStoreUrl();
  virtual void RateUs();

  // Host messages.
  virtual void VelkCall_InitCallback(const std::string& param);
  virtual void VelkCall_LoginCallback(const std::string& param);
  virtual void VelkCall_LogoutCallback(const std::string& param);
  virtual void VelkCall_PayCallback(const std::string& param);
  virtual void VelkCall_ExitCallback(const std::string& param);
  virtual void VelkCall_RewardAdCallback(const std::string& param);
  virtual void VelkCall_OnClickBannerAd(const std::string& param);
  virtual void VelkCall_OnClickInterstitialAd(const std::string& param);
  virtual void VelkCall_EnterForground(const std::string& param);

  // A host other than the engine's service (null: the service again).
  void SetHost(eng::HostBridge* host) { m_Host = host; }
  eng::HostBridge* host() const;

  BridgeHooks hooks;

 protected:
  // Calls the host method with one string; false (logged) when it failed.
  bool AndroidCall(const std::string& methodName, const std::string& param);
  // Calls a host method that answers with a string; "" (logged) when it failed.
  std::string AndroidCall_R(const std::string& methodName, bool* ok = nullptr);

  bool _DoInit(const std::string& param);
  bool _DoLogin(const std::string& param);
  bool _DoLogout(const std::string& param);
  bool _DoPay(const std::string& param);
  bool _DoTrackSelectServer(const std::string& param);
  bool _DoTrackCreateRole(const std::string& param);
  bool _DoTrackRoleLevelUp(const std::string& param);
  bool _DoTrackFinishTutorial(const std::string& param);
  bool _DoTrackPurchase(const std::string& param);
  bool _DoTrackRoleLogin(const std::string& param);
  bool _DoTrackExitGame(const std::string& param);
  bool _DoTrackVipLevelUp(const std::string& param);
  bool _DoTrackLogout(const std::string& param);
  bool _DoShowFacebook(const std::string& param);
  bool _DoShowCustomerService(const std::string& param);
  std::string _DoGetServerIp();
  bool _DoKillApp();
  bool _DoReStartApp();
  std::string _DoGetBatteryLevel();
  std::string _DoGetAppVersion();
  bool _DoShowBannerAd(const std::string& param);
  bool _DoHideBannerAd(const std::string& param);
  bool _DoShowRewardAd(const std::string& param);
  bool _DoShowInterstitialAd(const std::string& param);
  bool _DoVibrate(const std::string& param);

  static void Run(const std::function<void()>& hook) {
    if (hook) hook();
  }

  RewardAdsResultCallback m_RewardAdsResultCallback;
  IAPCallback m_IAPCallback;

  std::string m_UserId;
  std::string m_UserToken;
  std::string m_PublisherGameId = "1";
  std::string m_PublisherUserId = "1";
  std::string m_PublisherUserName = "DefaultName";
  std::string m_PublisherChannelId1 = "1";
  std::string m_PublisherChannelId2 = "1";

 private:
  eng::HostBridge* m_Host = nullptr;
};

}  // namespace qb
