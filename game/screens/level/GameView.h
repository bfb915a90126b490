#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {
class Camera;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

namespace qb {

class NotificationArgs;
struct Struct_Target;

// One point of the map-progress row: filled once its map is done.
class MapCountPoint : public eng::Component {
 public:
  eng::Ref<eng::Image> my_ImgFilled;

  void Awake() override;
  void Fill();
};

// One level target on the game screen with its done/needed progress, counted
// from the task centre's FinishTask posts. Part of the game screen.
class GameView_Task : public eng::Component {
 public:
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> iconNum;
  eng::Ref<eng::GameObject> iconVictory;
  eng::Ref<eng::GameObject> iconMask;
  eng::Ref<eng::GameObject> iconNumbg;
  eng::Ref<eng::Image> bg;
  std::int32_t finishCount = 0;
  std::int32_t needCount = 0;
  std::int32_t typeName = 0;

  void Awake() override;
  void Init(const Struct_Target& row);
  void OnFinish();

 private:
  void FinishTask(NotificationArgs* args);
  void ShowProgress();
};

// The countdown of the level's timed target: whole seconds, one a second of
// game time. It only displays; the win screen judges the target.
class GameView_Timer : public eng::Component {
 public:
  eng::Ref<eng::Text> text;
  std::int32_t time = 0;
  float freq = 1.0f;
  float _freq = 0;

  void Update() override;
  void Init(std::int32_t t);

 private:
  void Show();
};

// The in-level screen: level number, map-progress points, level targets,
// the timed target's countdown, armour icons, the red or yellow hurt flash,
// floating kill-gold labels and the lock-on markers; its children hold the
// aim, health bar, magazine, enemy counter, kill banners and the skill and
// back buttons. Pushed on the main layer when a level starts and cached for
// the whole run; driven entirely by notifications.
class GameView : public Form {
 public:
  eng::Ref<eng::Image> backGround;
  eng::Ref<eng::Transform> mapPointPos;
  eng::Ref<MapCountPoint> mapPoint;
  std::vector<eng::Ref<MapCountPoint>> my_mapPonitArray;
  std::int32_t pointIndex = 0;
  eng::Ref<eng::Text> levelText;
  eng::Ref<eng::Text> levelText_bg;
  eng::Ref<eng::GameObject> img_LockAndKill_Icon;
  eng::Ref<eng::Text> armorNum;
  std::vector<eng::Ref<eng::Image>> armorImg;
  float my_bulletIndex = 0;
  std::vector<glm::vec3> enemyHead;
  // The markers on show; they come from, and go back to, lockIconPool_.
  std::vector<eng::Ref<eng::GameObject>> lockIcon;
  eng::Ref<eng::GameObject> killRewardPrefab;
  glm::vec2 killRewardOffset{200.0f, 100.0f};
  float killRewardUpDistance = 100.0f;
  float killRewardUpTime = 1.0f;
  eng::Ref<eng::Camera> UICamera;
  eng::Ref<GameView_Timer> timerObj;
  eng::Ref<eng::GameObject> skillIcon;
  eng::Ref<GameView_Task> taskTag1;
  eng::Ref<GameView_Task> taskTag2;
  std::vector<const Struct_Target*> datas;

  // No backdrop: the level shows through the screen.
  void Awake() override;
  void OnEnable() override;
  void OnOpen() override;

  void ShowMainTask();
  void CheckTimer();

  // Kill labels shown and not yet back in the pool.
  int LiveKillLabels() const { return liveLabels_; }
  std::vector<eng::Text*> labelTexts_;  // reused for every kill label

 private:
  void SetLevelTexts();
  void ShowArmour();
  void Flash(float r, float g, float b);
  void ArmorGetHitt(NotificationArgs*);
  void PlayerGetHit(NotificationArgs*);
  void Start_Skill_LockAndKill(NotificationArgs* args);
  void End_Skill_LockAndKill(NotificationArgs*) {}
  void Destory_Skill_LockAndKill_Icon(NotificationArgs*);
  void GetMapCount(NotificationArgs*);
  void NextMap(NotificationArgs*);
  void NextLevel(NotificationArgs*);
  void EnemyDead(NotificationArgs* args);
  eng::Camera* PlayerCamera() const;

  // A switched-off marker under this screen, made once and kept.
  eng::GameObject* FreeLockMarker();

  int liveLabels_ = 0;
  // Every lock-on marker made so far, on show or not: a skill use borrows
  // them instead of making and destroying markers in the middle of a fight.
  std::vector<eng::Ref<eng::GameObject>> lockIconPool_;
};

}  // namespace qb
