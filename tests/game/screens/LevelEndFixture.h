#pragma once

#include "ScreenTaps.h"
#include "ScreenTestSupport.h"

#include "game/bridge/ADMgr.h"
#include "game/bridge/HostDelivery.h"
#include "game/bridge/ScriptedHostPresets.h"
#include "game/bridge/VelkPlugin_Vostrel.h"
#include "game/core/app/AppGame.h"
#include "game/core/app/GameConfig.h"
#include "game/core/app/GameMgr.h"
#include "game/core/app/LevelResult.h"
#include "game/core/events/Forms.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"
#include "game/rewards/TaskCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <string>
#include <vector>

namespace qb::test {

// Counts an in-level task as the level would have reported it.
inline void CountTask(TaskName name, int times) {
  for (int i = 0; i < times; ++i) TaskCenter::FinishTask(name, 1);
}

// Records the tracking events instead of sending them.
class TrackRecordingPlugin : public VelkPlugin_Vostrel {
 public:
  std::vector<ParamDic> tracked;
  void DoTrackEvents(const ParamDic& paramDic) override { tracked.push_back(paramDic); }
};

// The end of a level as the screens meet it: the shipped screens and tables,
// the boot object's game component with its bridge answered by a scripted
// host (adverts succeed, fail or never answer), the in-level task counters,
// the soldier's status and an event system, so taps go through the real
// input path. Tests call Start(preset) first.
class LevelEndFixture : public ScreenFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr const char* kRoot = "AppRoot";

  void Start(ScriptedPreset preset, int level = 1) {
    GameConfig::EventTrackUrl_Android.clear();
    // Lays the canvases out every frame, as the game does.
    eng::UiSystem::Install(engine);
    host = static_cast<eng::ScriptedHost*>(InstallHost(engine, MakeScriptedHost(preset, kRoot)));
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    eng::GameObject* root = eng::GameObject::Create(kRoot);
    // Start-up itself (profile, tables, the level scene) is not under test:
    // the component wakes already started.
    root->SetActive(false);
    app = root->AddComponent<AppGame>();
    app->m_IsInit = true;
    root->SetActive(true);
    // Swap the shipped bridge for one that keeps the tracking events.
    eng::TypeRegistry::Get().Register<TrackRecordingPlugin>("TrackRecordingPlugin").Base<VelkPlugin_Vostrel>();
    eng::Destroy(app->m_VelkPlugin.get());
    plugin = root->AddComponent<TrackRecordingPlugin>();
    app->m_VelkPlugin = plugin;
    auto path = [](const char* name) { return std::string("GUI_US/") + name; };
    for (const char* name : {Forms::WinView, Forms::FailView, Forms::HomeView, Forms::GiftView,
                             Forms::WeaponUnlockView})
      stage.main->RegisterForm(name, path(name));
    PlayerData::Instance().my_GameData.NowLevel = level;
    TaskCenter::Instance()->Init();
    GameMgr* game = GameMgr::Instance();
    TaskCenter::Instance()->InitInstantTask(std::vector<TaskName>(game->taskNames.begin(), game->taskNames.end()));
    eng::GameObject* soldier = eng::GameObject::Create("Soldier");
    status = soldier->AddComponent<PlayerStatusInfo>();
    soldier->AddComponent<PlayerController>();
    LevelResult::Get().Reset();
    engine.RunFrames(2);
    plugin->tracked.clear();
  }

  void TearDown() override {
    GameConfig::languageOverride.reset();
    ScreenFixture::TearDown();
  }
  // Start-up's language setting, which the boot component applies when it wakes.
  static void StartInLanguage(Language language) { GameConfig::languageOverride = language; }

  void Seconds(float s) { engine.RunFrames(static_cast<int>(std::lround(s / kDt))); }
  static std::string Gold() { return PlayerData::Instance().GetPropCount(PropType::Gold); }
  static std::string Diamonds() { return PlayerData::Instance().GetPropCount(PropType::Diamond); }
  static bool Shown(const eng::GameObject* object) { return object && object->activeInHierarchy(); }
  // Taps the button and lets the tap and its answers arrive.
  bool Tap(const std::string& form, const std::string& path) {
    if (!TapButton(finger.script, form, path)) return false;
    engine.RunFrames(4);
    return true;
  }
  // "behaviour/type" of every tracking event so far, in order.
  std::vector<std::string> Tracked() const {
    std::vector<std::string> out;
    for (const ParamDic& e : plugin->tracked) out.push_back(*e.Find("behaviour") + "/" + *e.Find("type"));
    return out;
  }
  // The profile as the save file on disk has it.
  GameData Saved() const {
    PlayerData fresh;
    fresh.SetDataFolder(dataFolder.string());
    fresh.Init(PlayerData::kSaveFile);
    return fresh.my_GameData;
  }
  bool ReloadBegun() const { return stage.main->IsTopForm(Forms::LoadingView); }

  ScreenInput finger{engine};
  eng::ScriptedHost* host = nullptr;
  AppGame* app = nullptr;
  TrackRecordingPlugin* plugin = nullptr;
  PlayerStatusInfo* status = nullptr;
};

}  // namespace qb::test
