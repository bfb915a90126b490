#pragma once

#include "game/bridge/VelkPlugin.h"
#include "game/core/events/Singleton.h"

#include "engine/core/Object.h"

namespace qb {

enum class ADType { Interstitial = 0 };

// Paces interstitial adverts: after a rewarded advert the screens start a
// cooldown, and no interstitial is shown until it runs out. One for the whole
// run, kept across scene loads; the state lives in memory only.
class ADMgr : public MonoSingleton<ADMgr> {
 public:
  static constexpr float kDefaultCooldown = 70.0f;

  bool isInsADCd = false;
  // Seconds; set in the scene, 70 when not positive.
  float CD_Interstitial = 0.0f;
  float cd_Interl = 0.0f;

  // The bridge that shows the interstitial; the scene's VelkPlugin when unset.
  eng::Ref<VelkPlugin> plugin;

  ADMgr() = default;

  void Awake() override;
  void Start() override;
  void Update() override;

  void DoShowInterstitialAd();
  void StartCDCount(ADType type);

 private:
  VelkPlugin* Plugin();
};

}  // namespace qb
