/*
 * Runs a boss that answers each hit it survives with grenades, unless a volley is already under
 * way. BossBody holds steps that work on an Enemy passed in: filling its health, taking a hit,
 * facing the soldier and telling whether the fight is on. A hit goes from EnemyGetHit through
 * TakeHit to ThrowVolley, where isThorwing bars a new volley until CloseThorwing runs. Thrown
 * grenades are listed so that death, a stop of action or destruction can remove them.
 */
#include "game/opponents/Boss1.h"

#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/core/services/AudioMgr.h"
#include "game/kits/AutoMoveComponent.h"
#include "game/opponents/BloodControl3D.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/Grenade.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/rewards/TaskCenter.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <string>

namespace qb {

namespace {

// Asking HasInstance first means Instance is not called when there is no manager; the result is
// then null.
PlayerController* Soldier() {
  return GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr;
}

}  // namespace

// Refs that are already set are kept, and only empty ones are searched for. The given blood
// becomes both current and maximum health.
void BossBody::Wake(Enemy& boss, float blood, eng::Ref<Palvo::AutoMoveComponent>& mover) {
  if (!boss.bloodControl) boss.bloodControl = boss.GetComponentInChildren<BloodControl3D>();
  if (!mover) mover = boss.GetComponent<Palvo::AutoMoveComponent>();
  boss.enemyHealth = boss.enemyMaxHealth = blood;
  // A boss's bar is up for the whole fight.
  if (eng::GameObject* hud = boss.bloodHud.get()) hud->SetActive(true);
  if (BloodControl3D* bar = boss.bloodControl.get()) bar->SynBlood(1);
  if (eng::Animator* anim = boss.enemyAnimator.get()) anim->SetTrigger("Run");
}

// Returns whether the boss still lives after the hit, which decides if it strikes back. A hit on a
// dead boss changes nothing and counts for no task.
bool BossBody::TakeHit(Enemy& boss, float damage, float blood, eng::Rigidbody* hitRig, glm::vec3 hitDir,
                       float hitPower, bool headShot) {
  if (!boss.enemyAlive) return false;
  boss.enemyHealth -= damage;
  if (BloodControl3D* bar = boss.bloodControl.get()) {
    bar->FlashBlood();
    // The bar gets the share of health left: with blood at 200, a hit of 50 on full health passes
    // 0.75. A blood of zero or less gives an empty bar instead of a division by zero.
    bar->SynBlood(blood > 0 ? std::max(boss.enemyHealth, 0.0f) / blood : 0.0f);
  }
  if (boss.enemyHealth <= 0) {
    boss.enemyHealth = 0;
    boss.ShootDead(hitRig, hitDir, hitPower, headShot);
  }
  static constexpr const char* kCries[] = {"Hurt", "Hurt2", "Hit"};
  // The killing hit gets here too, so it also plays a cry and counts as a hit.
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play(kCries[eng::Random::Range(0, 3)]);
  TaskCenter::FinishTask(TaskName::HitCount, 1);
  return boss.enemyAlive;
}

void BossBody::FaceSoldier(Enemy& boss) {
  PlayerController* soldier = Soldier();
  if (!soldier) return;
  const glm::vec3 at = boss.transform()->position();
  const glm::vec3 to = soldier->transform()->position();
  // Aims at the soldier's x and z but at the boss's own height, so the body never tilts. When one
  // is straight above the other there is no level direction, and the rotation stays.
  if (glm::length(glm::vec3(to.x - at.x, 0, to.z - at.z)) > 1e-4f) boss.transform()->LookAt({to.x, at.y, to.z});
}

bool BossBody::FightOn(const Enemy& boss) {
  if (!boss.enemyAlive || boss.my_StopAction) return false;
  PlayerController* soldier = Soldier();
  const PlayerStatusInfo* status = soldier ? soldier->my_StatusInfo.get() : nullptr;
  // A missing soldier or status does not end the fight; only a status that says he is dead does.
  return !status || status->playerAlive;
}

void Boss1::Awake() {
  Enemy::Awake();
  grenadeList.reserve(kGrenadeCopies);
  if (!grenade) grenade = eng::Resources::Load<eng::GameObject>(std::string(Paths::EnemyPath) + "shoulei_01");
  if (const eng::GameObject* original = grenade.get())
    PoolManager::Instance()->RegisterEffectPool(original, kGrenadeCopies);
}

void Boss1::Start() { BossBody::Wake(*this, m_Blood, autoMoveComponent); }

void Boss1::Update() {
  if (GameMgr::HasInstance() && GameMgr::Instance()->IsGamePause()) return;
  if (BossBody::FightOn(*this))
    if (EnemyAttack* attack = my_EnemyAttack.get()) attack->CheckPlayer();
  BossBody::FaceSoldier(*this);
}

void Boss1::EnemyGetHit(float damage, eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower, bool headShot) {
  if (BossBody::TakeHit(*this, damage, m_Blood, hitRig, hitDir, hitPower, headShot)) ThrowVolley();
}

void Boss1::ThrowVolley() {
  if (isThorwing || !enemyAlive) return;
  isThorwing = true;
  if (eng::Animator* anim = enemyAnimator.get()) anim->SetTrigger("ThrowGrenade");
  // The upper bound is exclusive, so this gives 1 or 2. The first grenade goes now, the second
  // after thorwFreq seconds.
  const int count = eng::Random::Range(1, 3);
  ThrowOneGrenade();
  if (count > 1) Invoke("ThrowOneGrenade", thorwFreq);
  NotificationMgr::Instance().PostNotification(Notifications::ThrowGrenade);
  Invoke("CloseThorwing", interval);
}

void Boss1::ThrowOneGrenade() {
  // The second grenade comes from a delayed call, and the boss may have died since it was set.
  if (!enemyAlive) return;
  const eng::GameObject* original = grenade.get();
  if (!original) {
    eng::Log::Error(std::string(Paths::EnemyPath) + "shoulei_01: grenade template missing");
    return;
  }
  eng::GameObject* thrown = PoolManager::Instance()->SpawnEffect(original, transform()->position(), glm::quat(1, 0, 0, 0));
  Grenade* g = thrown ? thrown->GetComponent<Grenade>() : nullptr;
  if (!g) return;
  g->TakenFromPool(original);
  // A pooled grenade may have been used before, so its data is set again ahead of the throw.
  g->InitGrenadeData();
  g->ThrowToPlayer(flyTime);
  // Grenades already gone make room: the list holds at most the live ones.
  std::erase_if(grenadeList, [](const eng::Ref<eng::GameObject>& kept) { return !kept || !kept->activeSelf(); });
  grenadeList.push_back(thrown);
}

void Boss1::CloseThorwing() { isThorwing = false; }

void Boss1::ClearGrenades() {
  for (eng::Ref<eng::GameObject>& kept : grenadeList)
    if (eng::GameObject* thrown = kept.get(); thrown && thrown->activeSelf())
      if (Grenade* g = thrown->GetComponent<Grenade>()) g->MyDestroy(nullptr);
  grenadeList.clear();
  // A second grenade still waiting on its delay would otherwise be thrown after the list was
  // cleared.
  CancelInvoke("ThrowOneGrenade");
}

void Boss1::Die(bool headShot, EnemyType) {
  // Read before the base call, which may change enemyAlive; the win is posted only if the boss was
  // alive on entry.
  const bool wasAlive = enemyAlive;
  ClearGrenades();
  isThorwing = false;
  // The type is Boss whatever the caller passed.
  Enemy::Die(headShot, EnemyType::Boss);
  if (wasAlive) NotificationMgr::Instance().PostNotification(Notifications::GameWin);
}

void Boss1::StopEnemyAction(NotificationArgs* args) {
  Enemy::StopEnemyAction(args);
  ClearGrenades();
}

void Boss1::OnDestroy() { ClearGrenades(); }

}  // namespace qb
