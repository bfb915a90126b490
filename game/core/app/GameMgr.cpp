/*
 * Turns game notifications into screens and runs level loading. Awake subscribes the handlers, and
 * each pushes its form when a main layer exists. OnGameStart opens the level result that OnGameWin
 * or OnGameOver closes. StartLevel runs a coroutine that loads a scene with activation held and
 * posts a notification when it is ready; SceneLoaded then sets up the camera. GameStartEvent
 * prepares the tasks and the boss flag before it calls beginLevel.
 */
#include "game/core/app/GameMgr.h"

#include "game/bridge/VelkPlugin.h"
#include "game/config/CsvCells.h"
#include "game/config/Tables.h"
#include "game/core/app/AppGame.h"
#include "game/core/app/LevelResult.h"
#include "game/core/events/Boxed.h"
#include "game/core/events/Forms.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/SceneName.h"
#include "game/core/events/Layers.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/rewards/TaskCenter.h"
#include "game/screens/home/LoadingView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"

namespace qb {

// The fixed set of tasks that GameStartEvent hands to the task centre at each start.
GameMgr::GameMgr()
    : taskNames{TaskName::KillEnemies, TaskName::HeadShot,  TaskName::ShootExploder,
                TaskName::UseAK,       TaskName::TripleKill, TaskName::HitCount,
                TaskName::UseSkill,    TaskName::ShootPrizeTarget, TaskName::UseBulletCount} {}

void GameMgr::Awake() {
  // Read before start-up opens the profile, so it is the new profile's 0.
  modelWeaponID = PlayerData::Instance().my_GameData.NowWeaponId;
  Keep(eng::SceneManager::AddSceneLoaded([this](eng::Scene& scene) { SceneLoaded(scene); }));
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::GameStart, {this, &GameMgr::OnGameStart});
  bus.RegisterNotification(Notifications::GameWin, {this, &GameMgr::OnGameWin});
  bus.RegisterNotification(Notifications::GameOver, {this, &GameMgr::OnGameOver});
  bus.RegisterNotification(Notifications::BaseStart, {this, &GameMgr::OnBaseStart});
  bus.RegisterNotification(Notifications::GameInit, {this, &GameMgr::OnGameInit});
}

void GameMgr::OnGameInit(NotificationArgs*) {
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::HomeView, true, {});
  isGamePause_ = true;
}

void GameMgr::OnGameStart(NotificationArgs*) {
  // `player` is filled by the level's player controller when it wakes.
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::GameView, true, {});
  isGamePause_ = false;
  LevelResult::Get().Begin(PlayerData::Instance().my_GameData.NowLevel);
}

void GameMgr::OnGameWin(NotificationArgs*) {
  LevelResult::Get().Won();
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::WinView, true, {});
  enemyCount = 0;
}

void GameMgr::OnGameOver(NotificationArgs*) {
  // failType is read at this moment, so it must be set before GameOver is posted.
  LevelResult::Get().Lost(failType);
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::FailView, true, {});
  enemyCount = 0;
}

void GameMgr::OnBaseStart(NotificationArgs*) {
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::BaseView, true, {});
}

void GameMgr::StartLevel(const std::string& scene) { StartCoroutine(LoadSceneAsync(scene)); }

// The name is taken by value because the coroutine runs on after StartLevel has returned, when a
// reference to the caller's string could dangle.
eng::Routine GameMgr::LoadSceneAsync(std::string sceneName) {
  std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::LoadSceneAsync(sceneName);
  // Keeps the loaded scene from taking over by itself; the operation goes to the loading view, and
  // this coroutine never allows the activation.
  op->allowSceneActivation = false;
  MainFormLayer* main = MainFormLayer::Instance();
  // A loading view already on top takes over the new operation, so a second one is not stacked on
  // it; otherwise a new view gets it as its boxed argument.
  if (main && main->IsTopForm(Forms::LoadingView)) {
    if (auto* loading = dynamic_cast<LoadingView*>(main->TopForm())) loading->SetLoadingSceneOp(op);
  } else if (main) {
    main->PushForm(Forms::LoadingView, true, {Boxed(op)});
  }
  for (;;) {
    co_await eng::EndOfFrame();
    // Activation is held, so the load stops at 0.9: that counts as loaded.
    if (op->progress >= 0.9f) {
      // One more frame passes before the notification, so even a load that is ready at once takes
      // two frame ends.
      co_await eng::EndOfFrame();
      NotificationMgr::Instance().PostNotification(Notifications::NOTIFI_LOADING_FINISH);
      co_return;
    }
  }
}

void GameMgr::SceneLoaded(eng::Scene& scene) {
  // The start scene neither becomes active here nor has its camera's mask changed. For other
  // scenes the mask loses just the Model layer's bit, and the other layers stay as they were.
  if (scene.name() == SceneName::s_StartScene) return;
  eng::SceneManager::SetActiveScene(scene);
  // The overview camera may already have switched the soldier's camera off, and a
  // camera that is off is not the main one; the mask must hold when it comes back.
  if (eng::GameObject* tagged = eng::GameObject::FindWithTag(eng::Camera::kMainCameraTag))
    if (eng::Camera* camera = tagged->GetComponent<eng::Camera>()) camera->cullingMask &= ~(1u << GameLayer::Model);
}

void GameMgr::GameStartEvent() {
  if (TaskCenter* tasks = TaskCenter::Instance())
    tasks->InitInstantTask(std::vector<TaskName>(taskNames.begin(), taskNames.end()));
  // Must come before beginLevel, so the callback finds the boss flag set for the current level.
  CheckLevel();
  if (beginLevel) beginLevel(*this);
}

void GameMgr::CheckLevel() {
  PlayerData& profile = PlayerData::Instance();
  const int level = profile.my_GameData.NowLevel;
  // isFirstPlay turns true once level 1 has been started, so the event goes out at most once per
  // profile. The flag is set and saved even when there is no plugin to send it.
  if (level == 1 && !profile.my_GameData.isFirstPlay) {
    if (AppGame* game = AppGame::Instance(); game && game->Plugin())
      game->Plugin()->DoTrackEvents({{"behaviour", "level"}, {"value", "1"}, {"type", "65"}});
    profile.my_GameData.isFirstPlay = true;
    profile.SaveData();
  }
  // Cleared first, so the early return, a missing row or a list of enemy levels leaves no flag
  // from the level before.
  isBossLevel_ = false;
  // Levels count from 1 and rows from 0. Level 0 would make the index -1, which turns into a huge
  // number as size_t.
  if (level < 1) return;
  if (const Struct_Level* row = Struct_Level::Row(static_cast<std::size_t>(level - 1))) {
    const std::string& enemyLevel = row->enemy_level;
    // A boss level names one enemy level of 1000 or more.
    if (enemyLevel.find(',') == std::string::npos) {
      // "1000" makes a boss level and "999" does not; text that is not a number gives no value and
      // counts as an ordinary level.
      auto value = TryParseUInt32(enemyLevel);
      isBossLevel_ = value && *value >= 1000;
    }
  }
}

}  // namespace qb
