#pragma once

#include "game/core/events/Singleton.h"
#include "game/profile/TaskName.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <array>
#include <string>

namespace eng {
class Scene;
}

namespace qb {

class NotificationArgs;
class PlayerController;
class Transport;

enum class FailType { PlayerDie = 0, PlayerKillHostage = 1 };

// The state of the running level that many parts share, and the top-level
// game states: home, level, win, fail and base screens open on the game-state
// notifications; every level and every return home reloads the level scene.
class GameMgr : public MonoSingleton<GameMgr> {
 public:
  eng::Ref<PlayerController> player;  // the level's soldier, set when he wakes
  float passTime = 0;
  FailType failType = FailType::PlayerDie;
  int failCount = 0;
  int weaponID = 0;
  int modelWeaponID = 0;
  int enemyCount = 0;
  bool getGun = false;
  bool isShowWeaponStar = false;
  int weaponSkinID = 0;
  eng::Ref<Transport> transport;  // the level-end vehicle; the last one made wins
  std::array<TaskName, 9> taskNames;

  GameMgr();

  bool IsGamePause() const { return isGamePause_; }
  void set_IsGamePause(bool pause) { isGamePause_ = pause; }
  bool IsHome() const { return isHome_; }
  void set_IsHome(bool home) { isHome_ = home; }
  bool isBossLevel() const { return isBossLevel_; }

  void Awake() override;

  void StartLevel(const std::string& scene);
  eng::Routine LoadSceneAsync(std::string sceneName);
  // Begins a level from the home screen or a fresh load of the level scene.
  // Its last step, the camera glide or the weapon offer, needs the level
  // world; `beginLevel` runs it (the level code installs it).
  void GameStartEvent();
  void CheckLevel();
  void GamePause() { isGamePause_ = true; }
  void OpenHomeView() { isHome_ = true; }
  void OpenGameView() { isHome_ = false; }

  // The last step of GameStartEvent: the overview camera's glide into the
  // first-person view, or the weapon trial offer, as the level row says.
  static inline std::function<void(GameMgr&)> beginLevel;

 private:
  void OnGameInit(NotificationArgs*);
  void OnGameStart(NotificationArgs*);
  void OnGameWin(NotificationArgs*);
  void OnGameOver(NotificationArgs*);
  void OnBaseStart(NotificationArgs*);
  void SceneLoaded(eng::Scene& scene);

  bool isGamePause_ = false;
  bool isHome_ = true;
  bool isBossLevel_ = false;
};

}  // namespace qb
