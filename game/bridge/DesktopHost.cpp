/*
 * Answers the game's host calls on the desktop. Call picks the operation by its method name;
 * adverts and purchases go to the prompt, whose callbacks turn the outcome into a message. Send
 * queues every answer for the target object instead of calling the game directly, so the order of
 * the Send calls is the order of the queue. One flag, shared by both kinds of advert, keeps a
 * second from starting while one is up.
 */
#include "game/bridge/DesktopHost.h"

#include "engine/core/Log.h"

namespace qb {

DesktopHost::DesktopHost(std::string target, std::string userId, std::unique_ptr<DesktopPrompt> prompt)
    : target_(std::move(target)), userId_(std::move(userId)), prompt_(std::move(prompt)) {
  // The prompt is used without a null check everywhere else, so a missing one is replaced here.
  if (!prompt_) prompt_ = std::make_unique<SystemDialogPrompt>();
}

void DesktopHost::Send(const std::string& method, const std::string& value) { Enqueue({target_, method, value}); }

void DesktopHost::Call(const std::string& method, const std::string& arg) {
  if (method == "AndroidCall_DoInit") {
    // The desktop has no account screen: the player is logged in at once.
    Send("VelkCall_InitCallback", "");
    Send("VelkCall_LoginCallback", userId_);
  } else if (method == "AndroidCall_DoLogin") {
    Send("VelkCall_LoginCallback", userId_);
  } else if (method == "AndroidCall_DoShowRewardAd") {
    ShowRewardAd();
  } else if (method == "AndroidCall_DoShowInterstitialAd") {
    ShowInterstitialAd();
  } else if (method == "AndroidCall_DoPay") {
    const std::string productId = arg;
    // The answer joins result and product with a separator: buying "gems" sends "0&_&gems",
    // cancelling sends "1&_&gems". The leading digit agrees with IAPResult.
    prompt_->AskPurchase(
        productId, [this, productId] { Send("VelkCall_PayCallback", "0&_&" + productId); },
        [this, productId] { Send("VelkCall_PayCallback", "1&_&" + productId); });
  } else if (method == "AndroidCall_DoVibrate") {
    eng::Log::Info("DesktopHost: vibrate " + arg);
  } else if (method == "AndroidCall_DoLogout" || method == "AndroidCall_DoShowBannerAd" ||
             method == "AndroidCall_DoHideBannerAd" || method == "AndroidCall_DoShowFacebook" ||
             method == "AndroidCall_DoShowCustomerService" || method == "AndroidCall_DoKillApp" ||
             method == "AndroidCall_DoReStartApp" || method.starts_with("AndroidCall_DoTrack")) {
    // The phone's publisher services; nothing stands behind them here.
    eng::Log::Debug("DesktopHost: " + method + "(" + arg + ")");
  } else {
    ReportUnknown(method);
  }
}

std::string DesktopHost::CallString(const std::string& method, const std::string&) {
  if (method == "AndroidCall_GetBatteryLevel") return "100";
  if (method == "AndroidCall_DoGetAppVersion") return QB_VERSION;
  if (method == "AndroidCall_DoGetServerIp") return "";
  ReportUnknown(method);
  return "";
}

void DesktopHost::ShowRewardAd() {
  if (advertShowing_) {
    // One advert at a time, as on the phone: the second request fails.
    Send("VelkCall_RewardAdCallback", "1");
    return;
  }
  // Set before the prompt is called, because a prompt may answer within the call; set afterwards,
  // the flag would stay up and block every later advert.
  advertShowing_ = true;
  prompt_->ShowAdvert(
      AdvertKind::Rewarded, kRewardedSeconds,
      [this] {
        advertShowing_ = false;
        // A watched advert sends "0" and then "2"; one closed early sends only "2". The "0" is
        // thus what tells the two apart, and it goes first.
        Send("VelkCall_RewardAdCallback", "0");
        Send("VelkCall_RewardAdCallback", "2");
      },
      [this] {
        advertShowing_ = false;
        Send("VelkCall_RewardAdCallback", "2");
      });
}

void DesktopHost::ShowInterstitialAd() {
  if (advertShowing_) {
    // The game paused its audio for this one; let it go on again.
    Send("VelkCall_RewardAdCallback", "4");
    return;
  }
  advertShowing_ = true;
  auto closed = [this] {
    advertShowing_ = false;
    Send("VelkCall_RewardAdCallback", "3");
  };
  // An interstitial has nothing to grant, so watched and closed early share one answer.
  prompt_->ShowAdvert(AdvertKind::Interstitial, kInterstitialSeconds, closed, closed);
}

void DesktopHost::OnFrameStart() { prompt_->Update(); }

void DesktopHost::ReportUnknown(const std::string& method) {
  // The insert succeeds only for a name not seen before, so each unknown method is warned about
  // once.
  if (reportedUnknown_.insert(method).second) eng::Log::Warning("DesktopHost: no such host method " + method);
}

}  // namespace qb
