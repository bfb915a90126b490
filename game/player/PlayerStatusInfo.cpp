#include "game/player/PlayerStatusInfo.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/StateTool.h"
#include "game/player/PlayerState.h"

namespace qb {

void PlayerStatusInfo::OnEnable() {
  InitPlayerInfo();
  NotificationMgr& bus = NotificationMgr::Instance();
  for (const char* name : {Notifications::GameWin, Notifications::GameOver, Notifications::GameBack})
    bus.RegisterNotification(name, {this, &PlayerStatusInfo::OnLevelEnd});
}

void PlayerStatusInfo::OnDisable() {
  // One registration under each of the three names, so three removals.
  NotificationMgr& bus = NotificationMgr::Instance();
  for (int k = 0; k < 3; ++k) bus.UnRegisterNotification({this, &PlayerStatusInfo::OnLevelEnd});
}

void PlayerStatusInfo::InitPlayerInfo() {
  playerState = PlayerState::STAY;
  playerAlive = true;
}

void PlayerStatusInfo::OnLevelEnd(NotificationArgs*) {
  StateTool::RemoveAllState(playerState);
  isStopAction = true;
}

}  // namespace qb
