/*
 * Runs the screen shown during a level: target tags, countdown, armour icons, hit flashes, lock-on
 * markers, map points and the gold labels that rise from killed enemies. Awake makes the marker
 * pool and subscribes to the notification bus, through which the fight then drives the screen.
 * OnEnable clears what the last use left behind, and OnOpen reads armour, timed target and level
 * targets afresh. The level number comes from the player's profile. Positions in the world reach
 * the screen through the player's camera and then the UI camera.
 */
#include "game/screens/level/GameView.h"

#include "game/config/Tables.h"
#include "game/core/app/AppGame.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/player/BulletCamera.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"
#include "game/profile/TaskName.h"
#include "game/rewards/TaskCenter.h"
#include "game/screens/level/KillUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <string>

namespace qb {
namespace {

constexpr int kKillLabelPool = 5;
// Lock-on markers made with the screen: more enemies than a fight stop shows
// at once.
constexpr int kLockMarkers = 16;
constexpr float kFlashAlpha = 0.6f;
constexpr float kFlashTime = 0.5f;
// Kept as text because the same value goes to AddPropCount and, behind a plus sign, onto the
// label: "100" shows as "+100".
constexpr const char* kHeadShotGold = "100";
constexpr const char* kBodyShotGold = "20";

// The level's soldier, remembered once found; none outside a level.
PlayerController* Soldier() {
  if (PlayerController::HasInstance()) return PlayerController::Instance();
  GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : nullptr;
  return game ? game->player.get() : nullptr;
}

int ArmourPoints() {
  PlayerController* soldier = Soldier();
  return soldier && soldier->my_StatusInfo ? soldier->my_StatusInfo->armorNum : 0;
}

int NowLevel() { return PlayerData::Instance().my_GameData.NowLevel; }

void SetActive(const eng::Ref<eng::GameObject>& obj, bool active) {
  if (obj) obj->SetActive(active);
}

void SetActive(eng::Component* part, bool active) {
  if (part) part->gameObject()->SetActive(active);
}

}  // namespace

void MapCountPoint::Awake() {
  if (my_ImgFilled) my_ImgFilled->gameObject()->SetActive(false);
}

void MapCountPoint::Fill() {
  if (my_ImgFilled) my_ImgFilled->gameObject()->SetActive(true);
}

// Every tag hears every FinishTask post, and FinishTask itself picks out the ones of its own type.
void GameView_Task::Awake() {
  NotificationMgr::Instance().RegisterNotification(Notifications::FinishTask, {this, &GameView_Task::FinishTask});
}

// Resets the tag for a new level, as the same tag is used again. A row with needCount 3 starts at
// "0/3", while one with needCount 0 has nothing to count and is shown as finished at once.
void GameView_Task::Init(const Struct_Target& row) {
  SetActive(iconMask, false);
  SetActive(iconVictory, false);
  SetActive(iconNumbg, true);
  finishCount = 0;
  ResourceMgr* resources = ResourceMgr::Instance();
  if (icon && resources) {
    icon->sprite = resources->GetSprite(row.icon);
    icon->SetNativeSize();
  }
  needCount = static_cast<std::int32_t>(row.needCount);
  typeName = static_cast<std::int32_t>(row.type);
  if (needCount != 0)
    ShowProgress();
  else
    OnFinish();
  if (bg && resources) bg->sprite = resources->GetSprite(row.sub_id == 1 ? "Home_Target_target" : "Home_Target_skin");
}

void GameView_Task::ShowProgress() {
  if (iconNum) iconNum->set_text(std::to_string(finishCount) + "/" + std::to_string(needCount));
}

// Each matching post counts as one, whatever other parameters it carries. With needCount 3 the
// third post shows "3/3" and calls OnFinish. Since the test is for equality, later posts don't
// finish the target a second time.
void GameView_Task::FinishTask(NotificationArgs* args) {
  if (!args || args->ParamCount() == 0) return;
  if (static_cast<std::int32_t>(args->Param<TaskName>(0)) != typeName) return;
  ++finishCount;
  ShowProgress();
  if (finishCount == needCount) OnFinish();
}

void GameView_Task::OnFinish() {
  SetActive(iconMask, true);
  SetActive(iconVictory, true);
  SetActive(iconNumbg, false);
}

void GameView_Timer::Init(std::int32_t t) {
  time = t;
  // Drops the part of a step left from an earlier countdown, so the first step of the new one has
  // its full length.
  _freq = 0;
  Show();
}

void GameView_Timer::Show() {
  if (text) text->set_text(std::to_string(time));
}

// Adds up frame time until it passes freq, then takes one off the count and starts again from
// zero. One frame therefore takes off one at most, however long it was.
void GameView_Timer::Update() {
  _freq += eng::Time::deltaTime();
  if (_freq <= freq) return;
  _freq = 0;
  --time;
  Show();
}

void GameView::Awake() {
  DirtyNode::Awake();
  // The icon serves as the template for the markers and stays hidden itself; copies are switched
  // on when they are needed.
  SetActive(img_LockAndKill_Icon, false);
  // Room for the expected number of heads and markers is made now, so filling these lists during a
  // fight needn't allocate until it goes past kLockMarkers.
  enemyHead.reserve(kLockMarkers);
  labelTexts_.reserve(4);
  // Kill labels come from their pool's holder to rise over this screen.
  transform()->ReserveChildren(static_cast<std::size_t>(transform()->childCount() + kLockMarkers + kKillLabelPool));
  lockIcon.reserve(kLockMarkers);
  lockIconPool_.reserve(kLockMarkers);
  // Each marker is switched on and off once now, so its first showing in a
  // fight finds its place in the screen's lists already made.
  if (img_LockAndKill_Icon)
    for (int i = 0; i < kLockMarkers; ++i) {
      eng::GameObject* marker = eng::Instantiate(img_LockAndKill_Icon.get(), transform());
      marker->SetActive(true);
      marker->SetActive(false);
      lockIconPool_.emplace_back(marker);
    }
  SetLevelTexts();
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::ArmorGetHitt, {this, &GameView::ArmorGetHitt});
  bus.RegisterNotification(Notifications::PlayerGetHit, {this, &GameView::PlayerGetHit});
  bus.RegisterNotification(Notifications::Start_Skill_LockAndKill, {this, &GameView::Start_Skill_LockAndKill});
  bus.RegisterNotification(Notifications::End_Skill_LockAndKill, {this, &GameView::End_Skill_LockAndKill});
  bus.RegisterNotification(Notifications::Destory_Skill_LockAndKill_Icon,
                           {this, &GameView::Destory_Skill_LockAndKill_Icon});
  // Has to be registered before the Load_Map post further down, as that post is what makes
  // GetMapCount run for a level that loaded before this screen existed.
  bus.RegisterNotification(Notifications::Load_Map, {this, &GameView::GetMapCount});
  bus.RegisterNotification(Notifications::Next_Map, {this, &GameView::NextMap});
  // Winning and losing share one handler, because either way the map points of the finished level
  // must go.
  bus.RegisterNotification(Notifications::GameWin, {this, &GameView::NextLevel});
  bus.RegisterNotification(Notifications::GameOver, {this, &GameView::NextLevel});
  bus.RegisterNotification(Notifications::EnemyDead, {this, &GameView::EnemyDead});
  // The level already loaded gets its map points now.
  bus.PostNotification(Notifications::Load_Map);
  if (AppGame* app = AppGame::Instance()) UICamera = app->UICamera();
  // If the app has no UI camera to give, the one tagged in the scene is used. It may still be
  // null, so the marker code has a path without it.
  if (!UICamera) {
    if (eng::GameObject* camera = eng::GameObject::FindWithTag("UICamera"))
      UICamera = camera->GetComponent<eng::Camera>();
  }
}

void GameView::SetLevelTexts() {
  const std::string caption = "LEVEL " + std::to_string(NowLevel());
  if (levelText) levelText->set_text(caption);
  if (levelText_bg) levelText_bg->set_text(caption);
}

void GameView::OnEnable() {
  if (backGround) {
    // A flash cut off when the screen was hidden could still be fading. It is stopped before the
    // colour is set to clear, so nothing writes over the reset.
    eng::Tweens::Kill(backGround.get());
    backGround->set_color({1.0f, 0.0f, 0.0f, 0.0f});
  }
  my_bulletIndex = 0;
  SetLevelTexts();
  if (KillUIController* kills = KillUIController::Instance()) kills->ResetState();
  if (killRewardPrefab) {
    if (PoolManager* pools = PoolManager::Instance()) {
      // OnEnable runs each time the screen shows, so the pool is registered only if the prefab
      // doesn't have one yet.
      if (!pools->GetPool(killRewardPrefab.get())) pools->RegisterNormalPool(killRewardPrefab.get(), kKillLabelPool, true);
    }
  }
  const GameMgr* game = GameMgr::Instance();
  // Hidden on boss levels only; without a GameMgr the icon stays visible.
  SetActive(skillIcon, !(game && game->isBossLevel()));
}

void GameView::OnOpen() {
  Form::OnOpen();
  ShowArmour();
  CheckTimer();
  ShowMainTask();
}

// Lights all the icons if there is any armour and none otherwise. ArmorGetHitt then switches them
// off singly as hits come in.
void GameView::ShowArmour() {
  const bool armoured = ArmourPoints() > 0;
  for (const auto& image : armorImg) SetActive(image.get(), armoured);
}

void GameView::ShowMainTask() {
  const int level = NowLevel();
  // Levels count from 1. A level number above the total number of target rows hides both tags
  // without a search.
  if (level - 1 >= static_cast<int>(Struct_Target::Count())) {
    SetActive(taskTag1.get(), false);
    SetActive(taskTag2.get(), false);
    return;
  }
  // Collects the level's rows in table order, so the first row found goes to taskTag1 and the
  // second to taskTag2. The list keeps pointers to the table's rows, not copies.
  datas.clear();
  for (std::size_t i = 0; i < Struct_Target::Count(); ++i) {
    const Struct_Target* row = Struct_Target::Row(i);
    if (static_cast<int>(row->level) == level) datas.push_back(row);
  }
  if (datas.empty()) {
    SetActive(taskTag1.get(), false);
    SetActive(taskTag2.get(), false);
  } else if (datas.size() == 1) {
    if (taskTag1) taskTag1->Init(*datas[0]);
    SetActive(taskTag1.get(), true);
    SetActive(taskTag2.get(), false);
  } else if (datas.size() == 2) {
    if (taskTag1) taskTag1->Init(*datas[0]);
    if (taskTag2) taskTag2->Init(*datas[1]);
    SetActive(taskTag1.get(), true);
    SetActive(taskTag2.get(), true);
  }
}

// The search ends at the first PassTime row of the level, whose needCount is the countdown's
// starting value.
void GameView::CheckTimer() {
  // The current level's timed target feeds the countdown; without one it hides.
  const int level = NowLevel();
  const Struct_Target* timed = nullptr;
  for (std::size_t i = 0; i < Struct_Target::Count() && !timed; ++i) {
    const Struct_Target* row = Struct_Target::Row(i);
    if (static_cast<int>(row->level) == level && row->type == static_cast<std::uint32_t>(TaskName::PassTime))
      timed = row;
  }
  if (!timerObj) return;
  timerObj->gameObject()->SetActive(timed != nullptr);
  if (timed) timerObj->Init(static_cast<std::int32_t>(timed->needCount));
}

// Starts at alpha 0.6 and fades to 0 in half a second. The old fade is killed first, so quick hits
// restart the flash instead of leaving two fades working on one image.
void GameView::Flash(float r, float g, float b) {
  if (!backGround) return;
  eng::Tweens::Kill(backGround.get());
  backGround->set_color({r, g, b, kFlashAlpha});
  eng::DOFade(backGround.get(), 0.0f, kFlashTime).SetUpdate(true);
}

void GameView::PlayerGetHit(NotificationArgs*) { Flash(1.0f, 0.0f, 0.0f); }

void GameView::ArmorGetHitt(NotificationArgs*) {
  // Posted before the armour count drops, so this is the last lit icon.
  const int armour = ArmourPoints();
  // With 3 points left before the hit, icon index 2 goes dark. The range test covers a count of
  // zero and a count larger than the icon list.
  if (armour >= 1 && armour <= static_cast<int>(armorImg.size())) SetActive(armorImg[armour - 1].get(), false);
  Flash(1.0f, 1.0f, 0.0f);
}

// Falls back to the main camera while there is no soldier or it has no camera, and may return
// null, so callers test the result.
eng::Camera* GameView::PlayerCamera() const {
  PlayerController* soldier = Soldier();
  if (soldier && soldier->playerCamera) return soldier->playerCamera.get();
  return eng::Camera::main();
}

void GameView::Start_Skill_LockAndKill(NotificationArgs* args) {
  enemyHead.clear();
  if (args && args->ParamCount() > 0) {
    // The sender may pass the list itself or a pointer to it. Both are copied into enemyHead; with
    // no usable parameter the list stays empty and no marker appears.
    const Boxed& heads = args->Params[0];
    if (heads.Is<std::vector<glm::vec3>>())
      enemyHead = heads.As<std::vector<glm::vec3>>();
    else if (heads.Is<const std::vector<glm::vec3>*>() && heads.As<const std::vector<glm::vec3>*>())
      enemyHead = *heads.As<const std::vector<glm::vec3>*>();
  }
  if (!img_LockAndKill_Icon) return;
  eng::Camera* camera = PlayerCamera();
  for (const glm::vec3& head : enemyHead) {
    eng::GameObject* marker = FreeLockMarker();
    marker->transform()->set_localScale({1.5f, 1.5f, 1.0f});
    if (camera) {
      const glm::vec3 screen = camera->WorldToScreenPoint(head);
      // Used as it stands when there is no UI camera: screen pixels serve directly as the
      // position, and the marker keeps its own depth.
      glm::vec3 world(screen.x, screen.y, marker->transform()->position().z);
      if (UICamera) {
        // Turns the pixel position into a point in the UI camera's world. The depth is then
        // replaced with this screen's, so the marker lies in the same plane.
        const glm::vec3 at = UICamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        world = {at.x, at.y, transform()->position().z};
      }
      marker->transform()->set_position(world);
    }
    // Must happen before the next head is handled: FreeLockMarker treats an inactive marker as
    // free and would hand out this one again.
    marker->SetActive(true);
    lockIcon.emplace_back(marker);
  }
}

// Reuses the first inactive marker. When all are showing, as with a 17th head on a full pool of
// 16, it makes another and keeps it in the pool for later.
eng::GameObject* GameView::FreeLockMarker() {
  for (const auto& marker : lockIconPool_)
    if (marker && !marker->activeSelf()) return marker.get();
  eng::GameObject* made = eng::Instantiate(img_LockAndKill_Icon.get(), transform());
  lockIconPool_.emplace_back(made);
  return made;
}

// Switching a marker off is also what returns it to the pool. lockIcon only lists those on show,
// so it can be cleared without destroying anything.
void GameView::Destory_Skill_LockAndKill_Icon(NotificationArgs*) {
  for (const auto& marker : lockIcon)
    if (marker) marker->SetActive(false);
  lockIcon.clear();
}

void GameView::GetMapCount(NotificationArgs*) {
  pointIndex = 0;
  const int level = NowLevel();
  if (!mapPoint || !mapPointPos || level < 1 || static_cast<std::size_t>(level) > Struct_Level::Count()) return;
  const std::string& compose = Struct_Level::Row(static_cast<std::size_t>(level - 1))->compose;
  // Counts the comma-separated entries: "a,b,c" has two commas and gives 3 points, a single entry
  // gives 1 and an empty string none.
  int maps = compose.empty() ? 0 : 1;
  for (char c : compose)
    if (c == ',') ++maps;
  const glm::vec3 scale = mapPoint->transform()->localScale();
  for (int i = 0; i < maps; ++i) {
    MapCountPoint* point = eng::Instantiate(mapPoint.get(), mapPointPos.get());
    point->transform()->set_localScale(scale);
    point->gameObject()->SetActive(true);
    my_mapPonitArray.emplace_back(point);
  }
  // The template hides once its copies are made; NextLevel shows it again after removing them.
  mapPoint->gameObject()->SetActive(false);
}

// Fills the points from first to last. pointIndex is the next one to fill, and posts beyond the
// last point do nothing.
void GameView::NextMap(NotificationArgs*) {
  if (pointIndex >= static_cast<int>(my_mapPonitArray.size())) return;
  if (MapCountPoint* point = my_mapPonitArray[pointIndex].get()) point->Fill();
  ++pointIndex;
}

// Leaves pointIndex as it is, since GetMapCount sets it back to 0 when the next level loads.
void GameView::NextLevel(NotificationArgs*) {
  for (const auto& point : my_mapPonitArray)
    if (point) eng::Destroy(point->gameObject());
  my_mapPonitArray.clear();
  if (mapPoint) mapPoint->gameObject()->SetActive(true);
}

void GameView::EnemyDead(NotificationArgs* args) {
  if (!args || args->ParamCount() == 0 || !killRewardPrefab) return;
  eng::Transform* enemy = args->Param<eng::Transform*>(0);
  if (!enemy) return;
  const bool headShot = args->Param<bool>(1);
  PoolManager* pools = PoolManager::Instance();
  eng::GameObject* label = pools ? pools->Spawn(killRewardPrefab.get()) : nullptr;
  if (!label) return;
  eng::Transform* labelTrs = label->transform();
  // Pooled labels come from another parent, so the label is moved under this screen without
  // keeping its world position, and its scale is set back to 1.
  labelTrs->SetParent(transform(), false);
  labelTrs->set_localScale({1.0f, 1.0f, 1.0f});
  // While the bullet camera is following, the label isn't placed over the enemy and rises from the
  // local position it already has.
  const bool following = BulletCamera::HasInstance() && BulletCamera::Instance()->following;
  auto* parent = dynamic_cast<eng::RectTransform*>(labelTrs->parent());
  eng::Camera* camera = PlayerCamera();
  if (!following && parent && camera) {
    const glm::vec3 screen = camera->WorldToScreenPoint(enemy->position());
    glm::vec2 local(0.0f);
    // Converts the enemy's pixel position into the parent's local space and adds the offset there.
    // If the conversion fails, the label keeps its position.
    if (eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, {screen.x, screen.y}, UICamera.get(),
                                                                       local))
      labelTrs->set_localPosition({local.x + killRewardOffset.x, local.y + killRewardOffset.y, 0.0f});
  }
  const char* gold = headShot ? kHeadShotGold : kBodyShotGold;
  PlayerData::Instance().AddPropCount(PropType::Gold, gold);
  if (headShot) TaskCenter::FinishTask(TaskName::HeadShot, 1);
  // The label's text and any shadow of it.
  label->GetComponentsInChildren<eng::Text>(labelTexts_, true);
  for (eng::Text* text : labelTexts_) text->set_text(std::string("+") + gold);
  // Read after placing, so the rise starts from the label's final spot: from y = 50 it ends at 50
  // + killRewardUpDistance.
  const glm::vec3 rest = labelTrs->localPosition();
  label->SetActive(true);
  // Paired with the decrement in OnKill, which runs for finished and interrupted rises alike, so
  // each label is taken off the count once.
  ++liveLabels_;
  // The callbacks hold two plain pointers, which fit the callback's own
  // storage: the rise is bound to the label, which is this screen's child, so
  // it ends silently with either of them.
  eng::DOLocalMoveY(labelTrs, rest.y + killRewardUpDistance, killRewardUpTime)
      .OnComplete([this, label] {
        // Has to come before OnKill runs, as that destroys a label that is still active, and this
        // one is about to go back to the pool.
        label->SetActive(false);
        // Back where it rose from, at the height the rise started.
        label->transform()->set_localPosition(label->transform()->localPosition() -
                                              glm::vec3(0.0f, killRewardUpDistance, 0.0f));
        if (PoolManager* pools = PoolManager::Instance()) pools->Recycle(killRewardPrefab.get(), label);
      })
      .OnKill([this, label] {
        --liveLabels_;
        // Completing also kills: a label that finished its rise is back in
        // the pool (inactive). One cut short never goes back into use; the
        // pool makes a fresh one.
        if (label->activeSelf()) eng::Destroy(label);
      });
}

}  // namespace qb
