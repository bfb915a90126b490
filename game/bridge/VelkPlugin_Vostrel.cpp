/*
 * Runs purchases and adverts as a request to the host that a later VelkCall_ message settles. A
 * purchase or rewarded advert first parks its callback in an inherited slot that holds one at a
 * time; FinishPurchase and FinishRewardAd empty the slot and run the callback, on the host's
 * answer or at once when the request fails. Adverts pause the audio before the request. Tracking
 * bypasses the host: DoTrackEvents builds a URL and a coroutine fetches it, which needs both
 * trackUrl and the UserId from the login message.
 */
#include "game/bridge/VelkPlugin_Vostrel.h"

#include "game/bridge/TrackUrl.h"
#include "game/core/services/AudioMgr.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"

#include <memory>

namespace qb {

// A hook replaces AudioMgr rather than adding to it. ResumeAudio makes its own choice, so set both
// hooks or neither, or one side pauses what the other never resumes.
void VelkPlugin_Vostrel::PauseAudio() {
  if (hooks.pauseAudio) {
    hooks.pauseAudio();
  } else if (AudioMgr* audio = AudioMgr::Instance()) {
    audio->PauseBgm();
    audio->PauseSound();
  }
}

void VelkPlugin_Vostrel::ResumeAudio() {
  if (hooks.resumeAudio) {
    hooks.resumeAudio();
  } else if (AudioMgr* audio = AudioMgr::Instance()) {
    audio->ResumeBgm();
    audio->ResumeSound();
  }
}

void VelkPlugin_Vostrel::DoInit(const ParamDic&) {
  // The game starts before the host is even called, so startGame cannot count on a UserId being
  // there.
  Run(hooks.startGame);
  _DoInit("");
}

void VelkPlugin_Vostrel::DoPay(const std::string& productId, IAPCallback callback) {
  Run(hooks.openPurchaseWait);
  // Stored before the request goes out, so that an answer arriving during the call already finds
  // it.
  m_IAPCallback = std::move(callback);
  if (!_DoPay(productId)) {
    // The host never saw the request, so no answer will come: fail it now.
    Run(hooks.closePurchaseWait);
    if (hooks.showTip) hooks.showTip(kPurchaseFailedTip);
    FinishPurchase(false, productId);
  }
}

void VelkPlugin_Vostrel::DoShowBannerAd(const ParamDic&) {
  eng::Log::Info("--->Ads DoShowBannerAd");
  _DoShowBannerAd("");
}

void VelkPlugin_Vostrel::DoHideBannerAd(const ParamDic&) {
  eng::Log::Info("--->Ads DoHideBannerAd");
  _DoHideBannerAd("");
}

void VelkPlugin_Vostrel::DoShowRewardAd(const ParamDic&, RewardAdsResultCallback callback) {
  eng::Log::Info("--->Ads DoShowRewardAd");
  PauseAudio();
  m_RewardAdsResultCallback = std::move(callback);
  // A "0" for an advert that never closed must not turn this one into a reward.
  IsRewardSuccess = false;
  // Sent before the host is asked, so this event counts requests, including those that then fail.
  DoTrackEvents({{"behaviour", "video"}, {"type", "1"}});
  if (!_DoShowRewardAd("")) {
    ResumeAudio();
    FinishRewardAd(RewardAdsResult::FAIL);
  }
}

void VelkPlugin_Vostrel::DoShowInterstitialAd(const ParamDic&) {
  eng::Log::Info("--->Ads DoShowInterstitialAd");
  PauseAudio();
  if (!_DoShowInterstitialAd("")) ResumeAudio();
}

void VelkPlugin_Vostrel::DoVibrate(const ParamDic&) { _DoVibrate("150"); }

void VelkPlugin_Vostrel::DoTrackEvents(const ParamDic& paramDic) {
  const std::string endpoint = Event_TrackUrl();
  if (endpoint.empty()) {
    eng::Log::Error("DoTrackEvents:No Track Url");
    return;
  }
  // Events before the host's login answer are lost, not queued.
  if (UserId.empty()) {
    eng::Log::Error("DoTrackEvents:Invalid UserId");
    return;
  }
  Event_DoGet(BuildTrackUrl(endpoint, UserId, ChannelId, eng::Time::Now(), paramDic));
}

void VelkPlugin_Vostrel::Event_DoGet(const std::string& getUrl) { StartCoroutine(EventGetRoutine(getUrl)); }

// The URL is taken by value: the coroutine keeps its own copy, which outlives the caller's string
// across the wait.
eng::Routine VelkPlugin_Vostrel::EventGetRoutine(std::string getUrl) {
  eng::HttpClient* http = eng::Engine::HasCurrent() ? eng::Engine::Current().GetService<eng::HttpClient>() : nullptr;
  if (!http) {
    eng::Log::Warning("--->" + getUrl + " :Event tack fail, Error: no HTTP client");
    co_return;
  }
  // The answer lands in shared state: this routine may be stopped with its
  // component before the client calls back. The wait reads it through a plain
  // pointer: g++ 12 destroys a lambda written inside a co_await operand twice,
  // so that lambda must own nothing.
  struct Answer {
    eng::HttpResult result;
    bool done = false;
  };
  auto answer = std::make_shared<Answer>();
  http->Get(getUrl, [answer](const eng::HttpResult& r) {
    answer->result = r;
    answer->done = true;
  });
  const Answer* waiting = answer.get();
  co_await eng::WaitUntil([waiting] { return waiting->done; });
  const eng::HttpResult& result = answer->result;
  if (result.status == eng::HttpResult::Success) {
    eng::Log::Info("--->" + getUrl + " :Event tack success!");
  } else {
    eng::Log::Warning("--->" + getUrl + " :Event tack fail, Error: " + result.error);
  }
}

void VelkPlugin_Vostrel::VelkCall_LoginCallback(const std::string& param) {
  const std::vector<std::string> values = ParseParams(param);
  if (values.empty()) {
    eng::Log::Error("VelkCall_LoginCallback params < 1");
    return;
  }
  // Only the first entry is used, and an empty one keeps the id already known.
  if (!values[0].empty()) UserId = values[0];
}

// For a rewarded advert "0" only marks the reward as earned; "2" or "1" delivers the result. So
// "0" then "2" gives SUCCESS, while "2" alone or "1" gives FAIL. A repeated "2" finds the slot
// empty and is ignored.
void VelkPlugin_Vostrel::VelkCall_RewardAdCallback(const std::string& param) {
  const std::vector<std::string> values = ParseParams(param);
  if (values.empty()) {
    eng::Log::Error("VelkCall_RewardAdCallback params < 1");
    return;
  }
  const std::string& code = values[0];
  // "3" and "4" also end the pause of an interstitial.
  if (code == "3" || code == "4") ResumeAudio();
  // An interstitial stores no callback, which is why its codes are handled above this check.
  if (!m_RewardAdsResultCallback) return;
  if (code == "0") {
    IsRewardSuccess = true;
    ResumeAudio();
  } else if (code == "2") {
    ResumeAudio();
    if (IsRewardSuccess) DoTrackEvents({{"behaviour", "video"}, {"type", "2"}});
    FinishRewardAd(IsRewardSuccess ? RewardAdsResult::SUCCESS : RewardAdsResult::FAIL);
  } else if (code == "1") {
    ResumeAudio();
    FinishRewardAd(RewardAdsResult::FAIL);
  }
}

void VelkPlugin_Vostrel::VelkCall_PayCallback(const std::string& param) {
  // Closed before the answer is parsed, so a malformed one cannot leave the overlay up.
  Run(hooks.closePurchaseWait);
  const std::vector<std::string> values = ParseParams(param);
  if (values.size() < 2) {
    eng::Log::Error("VelkCall_PayCallback params < 3");
    return;
  }
  // "0&_&gem" is a success for product "gem"; any first entry other than "0" is a failure.
  const bool success = values[0] == "0";
  if (hooks.showTip) hooks.showTip(success ? kPurchaseSuccessTip : kPurchaseFailedTip);
  FinishPurchase(success, values[1]);
}

void VelkPlugin_Vostrel::VelkCall_OnClickBannerAd(const std::string&) {}
void VelkPlugin_Vostrel::VelkCall_OnClickInterstitialAd(const std::string&) {}

void VelkPlugin_Vostrel::FinishPurchase(bool success, const std::string& productId) {
  // Taken out first: the callback may start the next purchase.
  IAPCallback callback = std::move(m_IAPCallback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  m_IAPCallback = nullptr;
  if (!callback) return;
  if (success) {
    callback(IAPResult::SUCCESS, productId);
  } else {
    // On failure the callback's second argument is the fixed text "1", not the product id.
    callback(IAPResult::FAIL, "1");
  }
}

void VelkPlugin_Vostrel::FinishRewardAd(RewardAdsResult result) {
  RewardAdsResultCallback callback = std::move(m_RewardAdsResultCallback);
  // Slot and flag are reset before the callback runs; resetting afterwards would wipe the state of
  // a new advert that the callback starts.
  m_RewardAdsResultCallback = nullptr;
  IsRewardSuccess = false;
  if (callback) callback(result);
}

}  // namespace qb
