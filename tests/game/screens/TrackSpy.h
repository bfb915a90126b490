#pragma once

#include "game/bridge/VelkPlugin.h"
#include "game/core/app/AppGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace qb::test {

// Put in place of the game's bridge once start-up has made it: keeps the
// "type" of every tracked event, in order, and hands everything it keeps
// and every advert on to the bridge it replaced, so adverts still reach the
// scripted host.
class TrackSpy : public VelkPlugin {
 public:
  eng::Ref<VelkPlugin> inner;
  std::vector<std::string> types;

  void DoTrackEvents(const ParamDic& paramDic) override {
    for (const auto& [key, value] : paramDic)
      if (key == "type") types.push_back(value);
    if (inner) inner->DoTrackEvents(paramDic);
  }
  void DoShowRewardAd(const ParamDic& paramDic, RewardAdsResultCallback callback) override {
    if (inner) inner->DoShowRewardAd(paramDic, std::move(callback));
  }

  // The types among `wanted`, in the order they were sent.
  std::vector<std::string> Only(const std::vector<std::string>& wanted) const {
    std::vector<std::string> out;
    for (const std::string& type : types)
      for (const std::string& w : wanted)
        if (type == w) out.push_back(type);
    return out;
  }

  // The spy on the running game, put in place on the first call once the
  // game has a bridge; null before.
  static TrackSpy* On() {
    AppGame* app = AppGame::Instance();
    if (!app || !app->Plugin()) return nullptr;
    if (auto* spy = dynamic_cast<TrackSpy*>(app->Plugin())) return spy;
    auto* spy = app->gameObject()->AddComponent<TrackSpy>();
    spy->inner = app->m_VelkPlugin;
    app->m_VelkPlugin = spy;
    return spy;
  }
};

}  // namespace qb::test
