/*
 * Gives task names as text for messages and posts counted actions on the notification bus. Posting
 * needs no task centre at hand: whoever listens for FinishTask does the counting.
 */
#include "game/profile/TaskName.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"

namespace qb {

// There is no default case, so compilers that check enum switches can point out a new enumerator
// that has no text yet.
std::string TaskNameText(TaskName name) {
  switch (name) {
    case TaskName::KillEnemies: return "KillEnemies";
    case TaskName::CollectGolds: return "CollectGolds";
    case TaskName::ShootExploder: return "ShootExploder";
    case TaskName::CollectGuns: return "CollectGuns";
    case TaskName::GetRole: return "GetRole";
    case TaskName::PassTheLevel: return "PassTheLevel";
    case TaskName::UseGold: return "UseGold";
    case TaskName::UseDiamond: return "UseDiamond";
    case TaskName::UnlockBase: return "UnlockBase";
    case TaskName::UpgradeBase: return "UpgradeBase";
    case TaskName::HeadShot: return "HeadShot";
    case TaskName::TripleKill: return "TripleKill";
    case TaskName::UseSkill: return "UseSkill";
    case TaskName::UseMedical: return "UseMedical";
    case TaskName::ShootPrizeTarget: return "ShootPrizeTarget";
    case TaskName::UseAK: return "UseAK";
    case TaskName::HitCount: return "HitCount";
    case TaskName::UseBulletCount: return "UseBulletCount";
    case TaskName::PassTime: return "PassTime";
    case TaskName::BloodRemain: return "BloodRemain";
  }
  // Reached by codes cast from a table or a save that match no enumerator: 42 gives "42".
  return std::to_string(static_cast<int32_t>(name));
}

void PostFinishTask(TaskName name, int64_t count) {
  // BaseTaskCenter::FinishTask reads these by position, the name first and then the 64-bit amount,
  // so their order matters.
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::FinishTask, name, count);
}

}  // namespace qb
