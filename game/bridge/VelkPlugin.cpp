/*
 * Passes the game's platform requests to the host and supplies plain behaviour for running without
 * a native side. The _Do methods each name one host call and go through AndroidCall, or
 * AndroidCall_R where a string comes back; both turn exceptions into a log line and a failure
 * value. Of the Do methods, some do nothing, DoInit, DoPay and DoShowRewardAd finish at once, and
 * the device ones pass on to their _Do partner. ParseParams and FormatParams convert between value
 * lists and the single string a host message carries.
 */
#include "game/bridge/VelkPlugin.h"

#include "game/core/app/Settings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"

#include <exception>

namespace qb {

// Splits at each separator and keeps empty pieces, so n separators give n + 1 values. Writing S
// for the separator, "aSbS" gives "a", "b" and "". Empty input gives one empty value, so the
// result has at least one element.
std::vector<std::string> VelkPlugin::ParseParams(const std::string& paramStr) {
  const std::string separator = PARAM_SEPARATOR;
  std::vector<std::string> values;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = paramStr.find(separator, start);
    if (at == std::string::npos) break;
    values.push_back(paramStr.substr(start, at - start));
    // Continues behind the whole separator. Nothing is escaped, so a value that contains the
    // separator comes back as two.
    start = at + separator.size();
  }
  values.push_back(paramStr.substr(start));
  return values;
}

// Joins the values in the order of paramKeys, not of the dictionary; entries whose key is not
// listed are left out. An empty result can mean a null dictionary, a missing key, an exception or
// simply empty values, so callers cannot tell these apart from the string.
std::string VelkPlugin::FormatParams(const ParamDic* paramDic, const std::vector<std::string>& paramKeys) {
  if (!paramDic) return "";
  try {
    std::string joined;
    for (std::size_t i = 0; i < paramKeys.size(); ++i) {
      const std::string* value = paramDic->Find(paramKeys[i]);
      // The receiver knows values by their position, so skipping one would shift all that follow.
      // One missing key therefore empties the whole result.
      if (!value) {
        eng::Log::Error("VelkPlugin format params key not found : " + paramKeys[i]);
        return "";
      }
      // The test is on the index and not on joined being empty, so an empty first value still gets
      // its separator and keeps its place.
      if (i > 0) joined += PARAM_SEPARATOR;
      joined += *value;
    }
    return joined;
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("VelkPlugin format params failed! ") + e.what());
    return "";
  }
}

eng::HostBridge* VelkPlugin::host() const {
  // A host set on the plugin wins over the engine's service. The service is looked up on each call
  // and not stored, so a host installed later is found too.
  if (m_Host) return m_Host;
  return eng::Engine::HasCurrent() ? eng::Engine::Current().GetService<eng::HostBridge>() : nullptr;
}

// True means only that the host's Call returned without throwing. Whether a login or purchase
// worked arrives later as a separate host message, so do not treat the result as the outcome.
bool VelkPlugin::AndroidCall(const std::string& methodName, const std::string& param) {
  eng::HostBridge* bridge = host();
  if (!bridge) {
    eng::Log::Error("VelkPlugin AndroidCall failed! " + methodName + " : no host");
    return false;
  }
  try {
    bridge->Call(methodName, param);
    return true;
  } catch (const std::exception& e) {
    eng::Log::Error("VelkPlugin AndroidCall failed! " + methodName + " : " + e.what());
  } catch (...) {
    eng::Log::Error("VelkPlugin AndroidCall failed! " + methodName + " : unknown error");
  }
  return false;
}

std::string VelkPlugin::AndroidCall_R(const std::string& methodName, bool* ok) {
  // Starts as false and turns true only after CallString has returned, so every failure path
  // leaves it false. It is the one way to tell an empty answer from a failed call.
  if (ok) *ok = false;
  eng::HostBridge* bridge = host();
  if (!bridge) {
    eng::Log::Error("VelkPlugin AndroidCall failed! " + methodName + " : no host");
    return "";
  }
  try {
    std::string answer = bridge->CallString(methodName, "");
    if (ok) *ok = true;
    return answer;
  } catch (const std::exception& e) {
    eng::Log::Error("VelkPlugin AndroidCall failed! " + methodName + " : " + e.what());
  } catch (...) {
    eng::Log::Error("VelkPlugin AndroidCall failed! " + methodName + " : unknown error");
  }
  return "";
}

// The strings in these wrappers are the contract with the host, and the scripted host registers
// its answers under the same ones. A misspelt name still compiles and shows up only when the call
// is made. The parameter goes through unchanged.
bool VelkPlugin::_DoInit(const std::string& param) { return AndroidCall("AndroidCall_DoInit", param); }
bool VelkPlugin::_DoLogin(const std::string& param) { return AndroidCall("AndroidCall_DoLogin", param); }
bool VelkPlugin::_DoLogout(const std::string& param) { return AndroidCall("AndroidCall_DoLogout", param); }
bool VelkPlugin::_DoPay(const std::string& param) { return AndroidCall("AndroidCall_DoPay", param); }
bool VelkPlugin::_DoTrackSelectServer(const std::string& param) {
  return AndroidCall("AndroidCall_DoTrackSelectServer", param);
}
bool VelkPlugin::_DoTrackCreateRole(const std::string& param) {
  return AndroidCall("AndroidCall_DoTrackCreateRole", param);
}
bool VelkPlugin::_DoTrackRoleLevelUp(const std::string& param) {
  return AndroidCall("AndroidCall_DoTrackRoleLevelUp", param);
}
bool VelkPlugin::_DoTrackFinishTutorial(const std::string& param) {
  return AndroidCall("AndroidCall_DoTrackFinishTutorial", param);
}
bool VelkPlugin::_DoTrackPurchase(const std::string& param) {
  return AndroidCall("AndroidCall_DoTrackPurchase", param);
}
bool VelkPlugin::_DoTrackRoleLogin(const std::string& param) {
  return AndroidCall("AndroidCall_DoTrackRoleLogin", param);
}
bool VelkPlugin::_DoTrackExitGame(const std::string& param) {
  return AndroidCall("AndroidCall_DoTrackExitGame", param);
}
bool VelkPlugin::_DoTrackVipLevelUp(const std::string& param) {
  return AndroidCall("AndroidCall_DoTrackVipLevelUp", param);
}
bool VelkPlugin::_DoTrackLogout(const std::string& param) { return AndroidCall("AndroidCall_DoTrackLogout", param); }
bool VelkPlugin::_DoShowFacebook(const std::string& param) { return AndroidCall("AndroidCall_DoShowFacebook", param); }
bool VelkPlugin::_DoShowCustomerService(const std::string& param) {
  return AndroidCall("AndroidCall_DoShowCustomerService", param);
}
// The string queries pass no ok flag, so a failed call reads as an empty answer, with the reason
// only in the log.
std::string VelkPlugin::_DoGetServerIp() { return AndroidCall_R("AndroidCall_DoGetServerIp"); }
bool VelkPlugin::_DoKillApp() { return AndroidCall("AndroidCall_DoKillApp", ""); }
bool VelkPlugin::_DoReStartApp() { return AndroidCall("AndroidCall_DoReStartApp", ""); }
// The host spells this one without "Do".
std::string VelkPlugin::_DoGetBatteryLevel() { return AndroidCall_R("AndroidCall_GetBatteryLevel"); }
std::string VelkPlugin::_DoGetAppVersion() { return AndroidCall_R("AndroidCall_DoGetAppVersion"); }
bool VelkPlugin::_DoShowBannerAd(const std::string& param) { return AndroidCall("AndroidCall_DoShowBannerAd", param); }
bool VelkPlugin::_DoHideBannerAd(const std::string& param) { return AndroidCall("AndroidCall_DoHideBannerAd", param); }
bool VelkPlugin::_DoShowRewardAd(const std::string& param) { return AndroidCall("AndroidCall_DoShowRewardAd", param); }
bool VelkPlugin::_DoShowInterstitialAd(const std::string& param) {
  return AndroidCall("AndroidCall_DoShowInterstitialAd", param);
}
// A player who switched vibration off in the settings gets none.
// Every kill buzzes, so the call's name is made once, with the program, and
// not on each kill.
namespace {
// AndroidCall takes a std::string, so a literal would build a temporary one at each call.
const std::string kVibrateCall = "AndroidCall_DoVibrate";
}  // namespace
bool VelkPlugin::_DoVibrate(const std::string& param) {
  // The setting is tested first: with vibration off the host is not called, and the result is
  // false just as for a failed call.
  return Settings::VibrationAllowed() && AndroidCall(kVibrateCall, param);
}

// Starts the game straight away, without asking the host or waiting for VelkCall_InitCallback.
void VelkPlugin::DoInit(const ParamDic&) { Run(hooks.startGame); }
void VelkPlugin::DoLogin(const ParamDic&) {}
void VelkPlugin::DoLogout(const ParamDic&) {}

// With no native side a purchase goes through at once, inside the call.
void VelkPlugin::DoPay(const std::string& productId, IAPCallback callback) {
  // The callback runs before DoPay returns, so a caller must have its own state ready before
  // calling. The product id comes back as it was given.
  if (callback) callback(IAPResult::SUCCESS, productId);
}

void VelkPlugin::DoShowBannerAd(const ParamDic&) {}
void VelkPlugin::DoHideBannerAd(const ParamDic&) {}

void VelkPlugin::DoShowRewardAd(const ParamDic&, RewardAdsResultCallback callback) {
  // Grants the reward without showing an advert, and like DoPay does so before returning.
  if (callback) callback(RewardAdsResult::SUCCESS);
}

// An interstitial has no callback to answer, so doing nothing leaves no caller waiting.
void VelkPlugin::DoShowInterstitialAd(const ParamDic&) {}
// Events given to the tracking methods here are dropped; they do not reach the _DoTrack wrappers.
void VelkPlugin::DoTrackEvents(const ParamDic&) {}
void VelkPlugin::DoTrackSelectServer(const ParamDic&) {}
void VelkPlugin::DoTrackCreateRole(const ParamDic&) {}
void VelkPlugin::DoTrackRoleLevelUp(const ParamDic&) {}
void VelkPlugin::DoTrackRoleLogin(const ParamDic&) {}
void VelkPlugin::DoTrackFinishTutorial(const ParamDic&) {}
void VelkPlugin::DoTrackPurchase(const ParamDic&) {}
void VelkPlugin::DoTrackVipLevelUp(const ParamDic&) {}
void VelkPlugin::DoTrackLogout(const ParamDic&) {}
void VelkPlugin::DoTrackExitGame(const ParamDic&) {}
void VelkPlugin::DoShowFacebook(const ParamDic&) {}
void VelkPlugin::DoShowCustomerService(const ParamDic&) {}
// Unlike the empty methods above, the device requests go to the host even here. With no host they
// log an error, and the string ones return empty.
std::string VelkPlugin::DoGetServerIp() { return _DoGetServerIp(); }
void VelkPlugin::DoKillApp() { _DoKillApp(); }
void VelkPlugin::DoReStartApp() { _DoReStartApp(); }
std::string VelkPlugin::DoGetBatteryLevel() { return _DoGetBatteryLevel(); }
std::string VelkPlugin::DoGetAppVersion() { return _DoGetAppVersion(); }

// The host reads the argument as the length; the game always asks for the same buzz.
void VelkPlugin::DoVibrate(const ParamDic&) { _DoVibrate("150"); }

// The getters hand out copies of the stored fields. The login callback below is empty and does not
// fill them.
std::string VelkPlugin::GetUserId() { return m_UserId; }
std::string VelkPlugin::GetUserToken() { return m_UserToken; }
std::string VelkPlugin::GetPublisherGameId() { return m_PublisherGameId; }
std::string VelkPlugin::GetPublisherUserId() { return m_PublisherUserId; }
std::string VelkPlugin::GetPublisherUserName() { return m_PublisherUserName; }
std::string VelkPlugin::GetChannelId1() { return m_PublisherChannelId1; }
std::string VelkPlugin::GetChannelId2() { return m_PublisherChannelId2; }
std::string VelkPlugin::GetRateUsUrl() { return ""; }
std::string VelkPlugin::GetAppStoreUrl() { return ""; }
void VelkPlugin::RateUs() {}

// These names match the methods the scripted host sends to, so a rename has to be made in both
// places. The bodies are empty because DoPay and DoShowRewardAd have already given their answers
// inside the call, which leaves a later message nothing to settle.
void VelkPlugin::VelkCall_InitCallback(const std::string&) {}
void VelkPlugin::VelkCall_LoginCallback(const std::string&) {}
void VelkPlugin::VelkCall_LogoutCallback(const std::string&) {}
void VelkPlugin::VelkCall_PayCallback(const std::string&) {}
void VelkPlugin::VelkCall_ExitCallback(const std::string&) {}
void VelkPlugin::VelkCall_RewardAdCallback(const std::string&) {}
void VelkPlugin::VelkCall_OnClickBannerAd(const std::string&) {}
void VelkPlugin::VelkCall_OnClickInterstitialAd(const std::string&) {}
void VelkPlugin::VelkCall_EnterForground(const std::string&) {}

}  // namespace qb
