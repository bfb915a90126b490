/*
 * Turns the rail walker's end-of-level hook into a GameWin post, without a once-only guard.
 */
#include "game/level/MapMakePlayerMove.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"

namespace qb {

void MapMakePlayerMove::AtLevelEnd() { NotificationMgr::Instance().PostNotification(Notifications::GameWin); }

}  // namespace qb
