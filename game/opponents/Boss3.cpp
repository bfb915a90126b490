/*
 * Runs a fight against several groups of units, with the win found by polling. Each
 * Boss3SingleDieCheck counts the children left under its own object, and Boss3WinCheck reads those
 * results until every group is cleared, then posts the win through a delayed call. Units never
 * report to the checks: a death shows only as a lower child count.
 */
#include "game/opponents/Boss3.h"

#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/kits/AutoMoveComponent.h"
#include "game/opponents/Boss1.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/EnemyWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace qb {

namespace {

bool Paused() { return GameMgr::HasInstance() && GameMgr::Instance()->IsGamePause(); }

}  // namespace

void Boss3::Start() { enemyHealth = enemyMaxHealth = m_Blood; }

void Boss3::Update() {
  if (Paused()) return;
  // The weapon may load after the unit wakes: its damage is the unit's own.
  if (EnemyAttack* attack = my_EnemyAttack.get())
    if (EnemyWeapon* weapon = attack->GetEnemyWeapon()) weapon->weaponAtkPower = m_Atk;
  if (BossBody::FightOn(*this))
    if (EnemyAttack* attack = my_EnemyAttack.get()) attack->CheckPlayer();
  if (const eng::Transform* soldier = playerTrs.get()) {
    const glm::vec3 to = soldier->position();
    // The length test skips a target at the unit's own position, which gives no direction to look
    // in.
    if (glm::length(to - transform()->position()) > 1e-4f) transform()->LookAt(to);
  }
}

void Boss3SingleDieCheck::Start() {
  if (!autoMoveComponent) autoMoveComponent = GetComponent<Palvo::AutoMoveComponent>();
}

void Boss3SingleDieCheck::Update() {
  if (isDie_) return;
  _freq += eng::Time::deltaTime();
  if (_freq < freq) return;
  _freq = 0;
  // The result is kept once set, so children added later do not bring the group back.
  if (transform()->childCount() <= 1) isDie_ = true;
}

void Boss3WinCheck::Start() {
  boss3SingleDieChecks.clear();
  eng::Transform* self = transform();
  // Only direct children are searched; those without a die check are left out.
  for (int i = 0; i < self->childCount(); ++i)
    if (Boss3SingleDieCheck* check = self->GetChild(i)->GetComponent<Boss3SingleDieCheck>())
      boss3SingleDieChecks.push_back(check);
}

void Boss3WinCheck::Update() {
  if (isWin) return;
  _freq += eng::Time::deltaTime();
  if (_freq < freq) return;
  _freq = 0;
  // A check that no longer exists counts as cleared.
  for (const eng::Ref<Boss3SingleDieCheck>& check : boss3SingleDieChecks)
    if (check && !check->isDie()) return;
  // Set before the delayed call, so later frames return early and the win is scheduled once.
  isWin = true;
  Invoke("SendGameWinMsg", kWinDelay);
}

void Boss3WinCheck::SendGameWinMsg() {
  if (winPosted_) return;
  winPosted_ = true;
  NotificationMgr::Instance().PostNotification(Notifications::GameWin);
}

}  // namespace qb
