// Messages from the host (adverts, purchases, login) as the platform sends
// them: a method name and one string, "&_&" between its parts. Each input
// is one or more messages to the boot object, cut at zero bytes: a byte that
// picks the method, then the value. They are delivered by the engine at the
// start of a frame, as in the game.
#include "FuzzSupport.h"

#include "game/bridge/ADMgr.h"
#include "game/bridge/BridgeComponents.h"
#include "game/bridge/HostDelivery.h"
#include "game/bridge/VelkPlugin.h"
#include "game/bridge/VelkPlugin_Vostrel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ScriptedHost.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kMethods[] = {
    "VelkCall_InitCallback",        "VelkCall_LoginCallback",  "VelkCall_LogoutCallback",
    "VelkCall_PayCallback",         "VelkCall_ExitCallback",   "VelkCall_RewardAdCallback",
    "VelkCall_OnClickBannerAd",     "VelkCall_OnClickInterstitialAd", "VelkCall_EnterForground",
    "NoSuchMethod"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qb::fuzz::QuietOnce();
  static const bool registered = (qb::RegisterBridgeComponents(), true);
  (void)registered;
  std::vector<std::string> messages = qb::fuzz::SplitInput(data, size, 16);

  for (const std::string& m : messages) {
    std::vector<std::string> parts = qb::VelkPlugin::ParseParams(m);
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? qb::VelkPlugin::PARAM_SEPARATOR : "") + parts[i];
    // Splitting and joining again gives back the message.
    if (joined != m) __builtin_trap();
  }

  eng::Engine engine;
  auto* host = static_cast<eng::ScriptedHost*>(qb::InstallHost(engine, std::make_unique<eng::ScriptedHost>()));
  eng::GameObject* root = eng::GameObject::Create("AppRoot");
  root->AddComponent<qb::VelkPlugin_Vostrel>();
  root->AddComponent<qb::ADMgr>();
  engine.RunFrame();
  for (const std::string& m : messages) {
    if (m.empty()) continue;
    const char* method = kMethods[static_cast<unsigned char>(m[0]) % std::size(kMethods)];
    host->Enqueue({"AppRoot", method, m.substr(1)});
  }
  engine.RunFrames(3);
  return 0;
}
