#include "game/player/PlayerAttack.h"

#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"

#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

namespace qb {

void PlayerAttack::OnEnable() {
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::StartBulletTime, {this, &PlayerAttack::OnStartBulletTime});
  bus.RegisterNotification(Notifications::EndBulletTime, {this, &PlayerAttack::OnEndBulletTime});
}

void PlayerAttack::OnDisable() {
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.UnRegisterNotification({this, &PlayerAttack::OnStartBulletTime});
  bus.UnRegisterNotification({this, &PlayerAttack::OnEndBulletTime});
}

void PlayerAttack::LookToFireDir() {
  PlayerWeapon* weapon = curPlayerWeapon.get();
  if (!weapon || glm::dot(atkDir, atkDir) <= 0) return;
  eng::Transform* t = weapon->transform();
  t->LookAt(t->position() + atkDir);
}

// Firing comes with the weapons; until then a held or released finger does
// nothing.
void PlayerAttack::AddCountAttack() {}
void PlayerAttack::KeepAttack() {}

// The stop's quota is kept for the weapons' kill counter.
void PlayerAttack::OnStartBulletTime(NotificationArgs* args) {
  enemyCount += args ? args->Param<int>(0) : 0;
  if (enemyCount > 0) checkEnemy = true;
}

void PlayerAttack::OnEndBulletTime(NotificationArgs*) { checkEnemy = false; }

bool PlayerWeapon::ChanegeMagazine() {
  changeMgz = false;
  return true;
}

}  // namespace qb
