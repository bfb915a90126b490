/*
 * Adds the soldier's own decisions to the walk that RailWalker carries out: what happens at each
 * point reached and at the end of the path. ArrivedAt may change the view and then applies the
 * point's time setting, while AtLevelEnd clears the soldier's state and chooses between shop and
 * vehicle. The allowMove flag links the fights to the walk: an ON point clears it and
 * OnNoEnemiesLeft sets it again.
 */
#include "game/player/PlayerMovement.h"

#include "game/bridge/VelkPlugin.h"
#include "game/core/app/AppGame.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/StateTool.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/level/MapMgr.h"
#include "game/level/PathPoint.h"
#include "game/level/ViewCamera.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace qb {

namespace {
template <class T>
T* FindManager() {
  return T::HasInstance() ? T::Instance() : eng::FindObjectOfType<T>();
}
}  // namespace

void PlayerMovement::Awake() {
  // SpeedFactor returns this value to the walk, so a zero or negative setting is replaced by 1.
  if (speedBase <= 0) speedBase = 1;
}

void PlayerMovement::OnEnable() {
  // The registration lasts only while the component is enabled, so it is made here, on each
  // enabling, and not once in Awake.
  NotificationMgr::Instance().RegisterNotification(Notifications::NoEnemiesLeft, {this, &PlayerMovement::OnNoEnemiesLeft},
                                                   eng::Lifetime::WhileEnabled);
}

void PlayerMovement::Update() {
  // Only the key is polled here. The walk itself runs through SearchRoad, which PlayerController
  // calls.
  if (eng::Input::GetKeyDown(eng::KeyCode::E)) DevelopmentJump();
}

void PlayerMovement::DevelopmentJump() {
  // With 10 points the jump sets pathIndex to 6, and with 4 it sets 0. Fewer than 4 would give a
  // negative index.
  if (PointCount() < 4) return;
  pathIndex = PointCount() - 4;
  if (PathPoint* point = TargetPoint()) transform()->set_position(point->transform()->position());
  GetNextPointData();
}

void PlayerMovement::OnNoEnemiesLeft(NotificationArgs*) { allowMove = true; }

void PlayerMovement::SetSway(float speed) {
  if (walkAnim) walkAnim->SetWalkShakeSpeed(speed);
}

void PlayerMovement::Sway(bool on) {
  if (walkAnim) walkAnim->WalkShake(on);
}

void PlayerMovement::ArrivedAt(PathPoint& point, int index) {
  GameMgr* game = FindManager<GameMgr>();
  const bool bossLevel = game && game->isBossLevel();
  // Three points before the end of the last piece the overview camera takes
  // over to watch the boarding; a boss level ends at its boss instead.
  if (!bossLevel && IsFinalPiece() && index == PointCount() - 3) {
    // With 10 points this happens at index 7. The development jump sets pathIndex to 6, just short
    // of it.
    if (MainFormLayer* main = MainFormLayer::Instance()) main->CloseForm(Forms::GameView, {});
    if (ViewCamera* view = FindManager<ViewCamera>()) view->MoveToThirdPersonView();
  }
  CheckBulletTime(point);
}

void PlayerMovement::CheckBulletTime(PathPoint& point) {
  switch (point.scaleType) {
    case TimeScaleType::ON:
      Sway(false);
      // The soldier is halted before the notice goes out. If this came after, a NoEnemiesLeft
      // posted by one of the handlers would be overwritten and he would stay halted.
      allowMove = false;
      NotificationMgr::Instance().PostNotificationWithArgs(Notifications::StartBulletTime, point.StopQuota());
      break;
    case TimeScaleType::OFF:
      Sway(true);
      NotificationMgr::Instance().PostNotification(Notifications::EndBulletTime);
      break;
    case TimeScaleType::NONE:
      Sway(true);
      break;
  }
}

void PlayerMovement::AtLevelEnd() {
  // Clearing the word also removes SEARCH_ROAD, so from the next frame PlayerController no longer
  // calls the walk.
  if (auto* status = GetComponent<PlayerStatusInfo>()) StateTool::RemoveAllState(status->playerState);
  MapMgr* maps = FindManager<MapMgr>();
  const Struct_Level* level = maps ? maps->curLevelData() : nullptr;
  if (level && level->isShop == 1) {
    if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::EndShopView, true, {});
    NotificationMgr::Instance().PostNotification(Notifications::ArrivedAtShopCar);
  } else if (!sendmovemsg) {
    // Set before the call, so reaching the end again does not send a second boarding notice or
    // tracking event.
    sendmovemsg = true;
    MoveToTransport();
  }
}

void PlayerMovement::MoveToTransport() {
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  GameMgr* game = FindManager<GameMgr>();
  // Real time of 95.7 with a passTime of 30.2 gives 65.5, cut to 65; on level 12 the value sent is
  // "12_65". A negative difference counts as 0.
  const double since = eng::Time::realtimeSinceStartup() - (game ? game->passTime : 0.0f);
  const int seconds = static_cast<int>(since > 0 ? since : 0);
  if (AppGame* app = AppGame::Instance(); app && app->Plugin())
    app->Plugin()->DoTrackEvents(
        {{"behaviour", "level"}, {"type", "66"}, {"value", std::to_string(level) + "_" + std::to_string(seconds)}});
  // Posted whether or not a plugin took the event, as the boarding depends on this notice.
  NotificationMgr::Instance().PostNotification(Notifications::MoveToTransport);
}

}  // namespace qb
