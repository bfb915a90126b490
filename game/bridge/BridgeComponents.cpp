/*
 * Enters the bridge components in the engine's type registry, tying each host message name to the
 * VelkPlugin method that answers it. The names are matched as text: DesktopHost sends four of
 * them, so a name changed on one side alone leaves its answers without a handler.
 */
#include "game/bridge/BridgeComponents.h"

#include "game/bridge/ADMgr.h"
#include "game/bridge/VelkPlugin.h"
#include "game/bridge/VelkPlugin_Vostrel.h"

#include "engine/core/TypeRegistry.h"

namespace qb {

void RegisterBridgeComponents() {
  auto& registry = eng::TypeRegistry::Get();
  // Virtual, so a subclass's override answers the message.
  registry.Register<VelkPlugin>("VelkPlugin")
      .Method("VelkCall_InitCallback", &VelkPlugin::VelkCall_InitCallback)
      .Method("VelkCall_LoginCallback", &VelkPlugin::VelkCall_LoginCallback)
      .Method("VelkCall_LogoutCallback", &VelkPlugin::VelkCall_LogoutCallback)
      .Method("VelkCall_PayCallback", &VelkPlugin::VelkCall_PayCallback)
      .Method("VelkCall_ExitCallback", &VelkPlugin::VelkCall_ExitCallback)
      .Method("VelkCall_RewardAdCallback", &VelkPlugin::VelkCall_RewardAdCallback)
      .Method("VelkCall_OnClickBannerAd", &VelkPlugin::VelkCall_OnClickBannerAd)
      .Method("VelkCall_OnClickInterstitialAd", &VelkPlugin::VelkCall_OnClickInterstitialAd)
      .Method("VelkCall_EnterForground", &VelkPlugin::VelkCall_EnterForground);
  // Adds only its own field; the message methods are listed once, on the base.
  registry.Register<VelkPlugin_Vostrel>("VelkPlugin_Vostrel")
      .Base<VelkPlugin>()
      .Field("ChannelId", &VelkPlugin_Vostrel::ChannelId);
  // The flag and the time left are run state, so they are not registered.
  registry.Register<ADMgr>("ADMgr").Field("CD_Interstitial", &ADMgr::CD_Interstitial);
}

}  // namespace qb
