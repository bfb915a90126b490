/*
 * Builds a host that answers the game's calls from a fixed script. ParseScriptedPreset matches a
 * name exactly, case included, and MakeScriptedHost registers the device answers shared by every
 * preset, then the login messages, then the advert and purchase messages that set the presets
 * apart.
 */
#include "game/bridge/ScriptedHostPresets.h"

namespace qb {

std::optional<ScriptedPreset> ParseScriptedPreset(const std::string& name) {
  if (name == "success") return ScriptedPreset::Success;
  if (name == "fail") return ScriptedPreset::Fail;
  if (name == "cancel") return ScriptedPreset::Cancel;
  if (name == "silent") return ScriptedPreset::Silent;
  return std::nullopt;
}

std::unique_ptr<eng::ScriptedHost> MakeScriptedHost(ScriptedPreset preset, const std::string& target) {
  auto host = std::make_unique<eng::ScriptedHost>();
  host->Answer("AndroidCall_GetBatteryLevel", "100");
  host->Answer("AndroidCall_DoGetAppVersion", QB_VERSION);
  host->Answer("AndroidCall_DoGetServerIp", "");
  host->Expect("AndroidCall_DoVibrate");
  // Silent leaves after the device queries, so those still get answers.
  if (preset == ScriptedPreset::Silent) return host;

  auto send = [&](const char* call, const char* method, std::string value) {
    host->OnCall(call, target, method, std::move(value));
  };
  // The purchase message depends on the product id in the call, so it is made by a function:
  // status "0" and product "gem1" give "0&_&gem1". The inner lambda copies status because it runs
  // after this function has returned.
  auto payAnswer = [&](const std::string& status) {
    host->OnCall("AndroidCall_DoPay",
                 {target, "VelkCall_PayCallback",
                  [status](const std::string& productId) { return status + "&_&" + productId; }, 1});
  };

  send("AndroidCall_DoInit", "VelkCall_InitCallback", "");
  // Init brings a login message of its own, so the game gets its user id even without a DoLogin
  // call.
  send("AndroidCall_DoInit", "VelkCall_LoginCallback", kScriptedUserId);
  send("AndroidCall_DoLogin", "VelkCall_LoginCallback", kScriptedUserId);
  switch (preset) {
    case ScriptedPreset::Success:
      send("AndroidCall_DoShowRewardAd", "VelkCall_RewardAdCallback", "0");
      send("AndroidCall_DoShowRewardAd", "VelkCall_RewardAdCallback", "2");
      send("AndroidCall_DoShowInterstitialAd", "VelkCall_RewardAdCallback", "3");
      payAnswer("0");
      break;
    case ScriptedPreset::Fail:
      send("AndroidCall_DoShowRewardAd", "VelkCall_RewardAdCallback", "1");
      send("AndroidCall_DoShowInterstitialAd", "VelkCall_RewardAdCallback", "4");
      payAnswer("1");
      break;
    case ScriptedPreset::Cancel:
      send("AndroidCall_DoShowRewardAd", "VelkCall_RewardAdCallback", "2");
      send("AndroidCall_DoShowInterstitialAd", "VelkCall_RewardAdCallback", "3");
      payAnswer("2");
      break;
    case ScriptedPreset::Silent:
      break;
  }
  return host;
}

}  // namespace qb
