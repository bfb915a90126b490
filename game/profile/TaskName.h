#pragma once

#include <cstdint>
#include <string>

namespace qb {

// What a task counts. The codes are the task and target tables' `type`
// column. PassTheLevel, UnlockBase, UpgradeBase, UseAK, PassTime and
// BloodRemain are never reported: the level-end check reads the equipped
// weapon, the play time and the health instead.
enum class TaskName : int32_t {
  KillEnemies = 1,
  CollectGolds = 2,
  ShootExploder = 3,
  CollectGuns = 4,
  GetRole = 5,
  PassTheLevel = 6,
  UseGold = 7,
  UseDiamond = 8,
  UnlockBase = 9,
  UpgradeBase = 10,
  HeadShot = 11,
  TripleKill = 12,
  UseSkill = 13,
  UseMedical = 14,
  ShootPrizeTarget = 15,
  UseAK = 100,
  HitCount = 101,
  UseBulletCount = 102,
  PassTime = 103,
  BloodRemain = 104,
};

// "KillEnemies"; the number for a code that names no task.
std::string TaskNameText(TaskName name);

// Posts FinishTask (name, amount) on the bus for the task centre to count.
void PostFinishTask(TaskName name, int64_t count);

}  // namespace qb
