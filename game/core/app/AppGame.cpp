/*
 * Boots the game in stages. Awake finds the scene objects, sets the frame rate and language, and
 * wires the plugin's hooks before initialising it; the startGame hook then leads to StartGame.
 * That opens the profile, registers the screens, shows the loading screen and starts the InitGame
 * routine. InitGame loads sprites, sounds and tables over later frames, runs the steps that depend
 * on table rows, and last starts the game scene and pauses it.
 */
#include "game/core/app/AppGame.h"

#include "game/bridge/VelkPlugin_Vostrel.h"
#include "game/config/CSVDataLoader.h"
#include "game/config/Tables.h"
#include "game/config/WeaponUpData.h"
#include "game/core/app/AppStart.h"
#include "game/core/app/GameConfig.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Boxed.h"
#include "game/core/events/Forms.h"
#include "game/core/events/SceneName.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/input/InputManager.h"
#include "game/level/LevelStart.h"
#include "game/profile/EarnMgr.h"
#include "game/profile/PlayerData.h"
#include "game/rewards/TaskCenter.h"

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>

namespace qb {
namespace {

// Matched as whole strings, so a model must be listed in full: "iPad5,2" gets 30 frames a second,
// "iPad5,3" gets 60.
constexpr std::array<const char*, 14> kSlowTablets = {"iPad4,1", "iPad4,2", "iPad4,3", "iPad2,5", "iPad2,6",
                                                      "iPad2,7", "iPad4,4", "iPad4,5", "iPad4,6", "iPad4,7",
                                                      "iPad4,8", "iPad4,9", "iPad5,1", "iPad5,2"};

}  // namespace

void AppGameBase::Awake() {
  if (eng::GameObject* camera = eng::GameObject::Find("UICamera")) m_UICamera = camera->GetComponent<eng::Camera>();
  if (eng::GameObject* root = eng::GameObject::Find("GameUIRoot")) {
    m_UIRoot = root;
    m_Canvas = root->GetComponent<eng::Canvas>();
  }
  // Without a canvas both scales keep their default of 1. A scale of 2 gives an inverse of 0.5,
  // and a scale of 0 gives 1 instead of a division by zero.
  if (eng::Canvas* canvas = m_Canvas.get()) {
    m_CanvasScale = canvas->scaleFactor();
    m_CanvasScaleInv = m_CanvasScale != 0 ? 1.0f / m_CanvasScale : 1.0f;
  }
  m_GameRoot = eng::GameObject::Find("GameRoot");
  m_CacheRoot = eng::GameObject::Find("CacheRoot");
}

void AppGameBase::Update() { InputManager::Instance().Update(); }

int AppGame::FrameRateFor(const std::string& deviceModel) {
  return std::find(kSlowTablets.begin(), kSlowTablets.end(), deviceModel) != kSlowTablets.end() ? 30 : 60;
}

// CN2 keeps its own save; other languages share one file name, so changing between them opens the
// same profile.
const char* AppGame::SaveFileFor(Language language) {
  return language == Language::CN2 ? "GameData_CN2.dat" : "GameData.dat";
}

void AppGame::Awake() {
  AppGameBase::Awake();
  eng::DeviceInfo& device = eng::DeviceInfo::Current();
  device.SetVSyncCount(0);
  device.SetTargetFrameRate(FrameRateFor(device.deviceModel()));
  device.SetMultiTouchEnabled(false);
  // Set before the plugin is initialised, because the startGame hook reaches this object through
  // Instance() and does nothing while that is null.
  instance_ = this;
  gameObject()->AddComponent<GameMgr>();
  // The override has to land in m_Lang first, since SetUpLanguage copies m_Lang into the
  // localization manager.
  if (GameConfig::languageOverride) m_Lang = *GameConfig::languageOverride;
  SetUpLanguage();

  auto* plugin = gameObject()->AddComponent<VelkPlugin_Vostrel>();
  m_VelkPlugin = plugin;
  plugin->trackUrl = GameConfig::EventTrackUrl_Android;
  plugin->hooks.startGame = [] {
    if (AppGame* game = AppGame::Instance()) game->StartGame();
  };
  plugin->hooks.openPurchaseWait = [] {
    // The wait swallows every touch until the answer; a tip left over it
    // would be a second overlay to close first.
    if (TipsFormLayer* tips = TipsFormLayer::Instance()) tips->PushForm(Forms::IAPLoadingView, true, {});
  };
  plugin->hooks.closePurchaseWait = [] {
    if (TipsFormLayer* tips = TipsFormLayer::Instance()) tips->CloseForm(Forms::IAPLoadingView, {});
  };
  plugin->hooks.showTip = [](const std::string& text) {
    if (TipsFormLayer* tips = TipsFormLayer::Instance()) tips->PushForm(Forms::TipsView, false, {Boxed(text)});
  };
  // Comes last: initialisation can lead to StartGame, so the hooks, the instance and the language
  // must already be in place.
  plugin->DoInit();
}

void AppGame::SetUpLanguage() {
  LocalizationMgr& localization = LocalizationMgr::Instance();
  localization.language = m_Lang;
  localization.SetUp();
  // Templates name their sprites in the US atlas; the language's atlas stands in.
  eng::Content::SetFolderAlias("Atlas_UI_US", "Atlas_UI_" + localization.languageStr);
}

void AppGame::StartGame() {
  // The flag is set before any work, so a repeated startGame call returns here and cannot start a
  // second InitGame, which would load the tables again.
  if (m_IsInit) return;
  m_IsInit = true;
  // Repeated from Awake so that a change to the public m_Lang in between reaches the localization
  // manager; the save file below is picked from the same value.
  SetUpLanguage();
  PlayerData& profile = PlayerData::Instance();
  if (!GameConfig::dataFolder.empty()) profile.SetDataFolder(GameConfig::dataFolder);
  profile.Init(SaveFileFor(m_Lang));
  StartLevelFromOptions(profile);
  // The idle-earning clock reads the profile it just opened; screens read its keys.
  if (!gameObject()->GetComponent<EarnMgr>()) gameObject()->AddComponent<EarnMgr>();
  // The names go in before the push below asks for LoadingView by name.
  RegisterForms();
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::LoadingView, false, {});
  StartCoroutine(InitGame());
}

void AppGame::RegisterForms() {
  // Every screen template lives under "GUI_US", whatever the language.
  auto path = [](const char* name) { return std::string("GUI_US/") + name; };
  if (MainFormLayer* main = MainFormLayer::Instance()) {
    for (const char* name : {Forms::LoadingView, Forms::HomeView, Forms::WinView, Forms::FailView, Forms::GameView,
                             Forms::TaskView, Forms::WarehouseView, Forms::BaseView, Forms::ShopView,
                             Forms::SettingView, Forms::WeaponUnlockView, Forms::GiftView, Forms::SignView,
                             Forms::LotteryView, Forms::GetCoinView, Forms::GunPushView, Forms::ReviveView,
                             Forms::EndShopView})
      main->RegisterForm(name, path(name));
  }
  // These two belong to the tips layer because the plugin hooks set in Awake push them there, not
  // on the main layer.
  if (TipsFormLayer* tips = TipsFormLayer::Instance()) {
    tips->RegisterForm(Forms::IAPLoadingView, path(Forms::IAPLoadingView));
    tips->RegisterForm(Forms::TipsView, path(Forms::TipsView));
  }
}

// Runs as a coroutine, so the awaited steps finish one after another while frames go on. A missing
// resource or audio manager skips its step and the boot continues.
eng::Routine AppGame::InitGame() {
  co_await eng::EndOfFrame();
  ResourceMgr* resources = ResourceMgr::Instance();
  AudioMgr* audio = AudioMgr::Instance();
  if (resources) {
    co_await resources->LoadBundle(ResourceMgr::GetAtlasAssetBundlePath());
    co_await resources->LoadAllSprite();
  }
  if (audio) co_await audio->LoadAllSounds();
  // Must finish before the next two calls: ResolveTable walks the upgrade rows, and the profile's
  // ids are checked against the tables.
  co_await LoadTables();
  // Keeps raw pointers to the rows, so it must run again if the table is ever cleared and
  // reloaded. For rows of class, type, level 1,1,1 then 1,1,2 then 1,2,1, GetData(1, 1, 2) returns
  // the second row and GetMaxLevel(1, 1) is 2.
  WeaponUpData::Instance().ResolveTable();
  PlayerData::Instance().CheckIdsAgainstTables();
  if (TaskCenter* tasks = TaskCenter::Instance()) tasks->Init();
  if (GameMgr* game = GameMgr::Instance()) {
    game->StartLevel(SceneName::s_GameScene);
    game->GamePause();
  }
}

eng::Routine AppGame::LoadTables() {
  // Lives in the coroutine's frame, so it survives the wait on Load. The list below repeats the
  // order of AllTables in TableLoader.cpp; a new table has to be added in both places to be loaded
  // both ways.
  CSVDataLoader loader(LocalizationMgr::Instance().TableFolder());
  loader.Add<Struct_Enemy>();
  loader.Add<Struct_Enemylevel>();
  loader.Add<Struct_EnemyTeam>();
  loader.Add<Struct_EnemyWeapons>();
  loader.Add<Struct_GunGroup>();
  loader.Add<Struct_Level>();
  loader.Add<Struct_Map>();
  loader.Add<Struct_Prop>();
  loader.Add<Struct_Shop>();
  loader.Add<Struct_Skills>();
  loader.Add<Struct_Skin>();
  loader.Add<Struct_Task>();
  loader.Add<Struct_Weapons>();
  loader.Add<Struct_PrizeTarget>();
  loader.Add<Struct_BaseConfig>();
  loader.Add<Struct_Location>();
  loader.Add<Struct_dailyconfig>();
  loader.Add<Struct_roulette>();
  loader.Add<Struct_BalloonGift>();
  loader.Add<Struct_Target>();
  loader.Add<Struct_upgradeconfig>();
  co_await loader.Load();
}

}  // namespace qb
