#pragma once

#include "game/bridge/BridgeComponents.h"
#include "game/bridge/HostDelivery.h"
#include "game/bridge/VelkPlugin_Vostrel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/ScriptedHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qb::test {

// What the bridge asked of the rest of the game, in order: "startGame",
// "openWait", "closeWait", "tip:<text>", "pause", "resume".
struct HookLog {
  std::vector<std::string> entries;

  void Connect(BridgeHooks& hooks) {
    hooks.startGame = [this] { entries.push_back("startGame"); };
    hooks.openPurchaseWait = [this] { entries.push_back("openWait"); };
    hooks.closePurchaseWait = [this] { entries.push_back("closeWait"); };
    hooks.showTip = [this](const std::string& text) { entries.push_back("tip:" + text); };
    hooks.pauseAudio = [this] { entries.push_back("pause"); };
    hooks.resumeAudio = [this] { entries.push_back("resume"); };
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
  }
  // The last "pause" or "resume".
  std::string LastAudio() const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (*it == "pause" || *it == "resume") return *it;
    return "";
  }
};

// Every result a callback got, in order.
struct Results {
  std::vector<RewardAdsResult> adverts;
  std::vector<std::pair<IAPResult, std::string>> purchases;

  RewardAdsResultCallback Advert() {
    return [this](RewardAdsResult r) { adverts.push_back(r); };
  }
  IAPCallback Purchase() {
    return [this](IAPResult r, const std::string& id) { purchases.emplace_back(r, id); };
  }
};

// The publisher bridge on a boot object named "AppRoot" with a scripted host
// that answers nothing unless told; host messages arrive the way the game gets
// them (the HostMessages phase of a frame).
class BridgeTest : public ::testing::Test {
 protected:
  static constexpr const char* kRoot = "AppRoot";

  BridgeTest() {
    RegisterBridgeComponents();
    host = static_cast<eng::ScriptedHost*>(InstallHost(engine, std::make_unique<eng::ScriptedHost>()));
    root = eng::GameObject::Create(kRoot);
    plugin = root->AddComponent<VelkPlugin_Vostrel>();
    hookLog.Connect(plugin->hooks);
  }

  // Queues a host message and runs the frame that delivers it.
  void HostSends(const std::string& method, const std::string& value, const std::string& target = kRoot) {
    host->Enqueue({target, method, value});
    engine.RunFrame();
  }

  eng::Engine engine;
  eng::ScriptedHost* host = nullptr;
  eng::GameObject* root = nullptr;
  VelkPlugin_Vostrel* plugin = nullptr;
  HookLog hookLog;
  Results results;
};

}  // namespace qb::test
