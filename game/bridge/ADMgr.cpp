/*
 * Holds back interstitial adverts while a cooldown runs. StartCDCount sets the flag and refills
 * the time left, Update counts it down frame by frame and clears the flag, and
 * DoShowInterstitialAd passes a request to the bridge only while the flag is clear. Showing an
 * interstitial starts no cooldown here; that takes a call to StartCDCount.
 */
#include "game/bridge/ADMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <charconv>

namespace qb {
namespace {

// The shortest text that reads back as the same float ("41.98333", "70").
std::string SecondsText(float seconds) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, seconds);
  return ec == std::errc() ? std::string(text, end) : std::to_string(seconds);
}

}  // namespace

void ADMgr::Awake() {
  isInsADCd = false;
  eng::DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
}

void ADMgr::Start() {
  if (CD_Interstitial <= 0) CD_Interstitial = kDefaultCooldown;
  cd_Interl = CD_Interstitial;
}

void ADMgr::Update() {
  if (!isInsADCd) return;
  cd_Interl -= eng::Time::deltaTime();
  // The time left may end slightly below zero; nothing reads it again until StartCDCount refills
  // it.
  if (cd_Interl <= 0) isInsADCd = false;
}

void ADMgr::DoShowInterstitialAd() {
  if (isInsADCd) {
    eng::Log::Info("插屏冷却中：剩余" + SecondsText(cd_Interl) + "秒");
    return;
  }
  eng::Log::Info("播放插屏广告");
  if (VelkPlugin* bridge = Plugin()) {
    bridge->DoShowInterstitialAd();
  } else {
    eng::Log::Error("ADMgr: no VelkPlugin to show the interstitial");
  }
}

void ADMgr::StartCDCount(ADType type) {
  if (type != ADType::Interstitial) return;
  eng::Log::Info("触发插屏广告冷却");
  // A cooldown started before the first frame still runs its full length.
  if (CD_Interstitial <= 0) CD_Interstitial = kDefaultCooldown;
  isInsADCd = true;
  cd_Interl = CD_Interstitial;
}

VelkPlugin* ADMgr::Plugin() {
  // A bridge once found is kept; a search that finds none is repeated on the next call.
  if (!plugin) plugin = eng::FindObjectOfType<VelkPlugin>();
  return plugin.get();
}

}  // namespace qb
