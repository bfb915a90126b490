/*
 * Holds the charge that both dog types share, and the behaviour of the dog that waits for the
 * soldier to reach its action point. DogStrideAt turns a distance into a stride, and DogCharge
 * animates, moves and ends a dog. Dog::Update starts the charge, and AttackStep carries it on each
 * frame until the bite. That bite has two parts: AttackStep sets biting_ and schedules DogBit,
 * which does the damage and removes the dog, unless Die cancels it first.
 */
#include "game/opponents/Dog.h"

#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/EnemyStats.h"
#include "game/opponents/RagdollMgr.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/rewards/TaskCenter.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

namespace qb {

namespace {

PlayerController* Soldier() {
  return GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr;
}

PlayerStatusInfo* SoldierStatus() {
  PlayerController* soldier = Soldier();
  return soldier ? soldier->my_StatusInfo.get() : nullptr;
}

}  // namespace

// Walk is tested first and covers what lies beyond runDistance; a distance of exactly kBiteReach
// already bites. With runDistance 10 and a shorter bite reach, 12 walks, 9.9 runs until the reach
// begins, and exactly 10 holds.
DogStride DogStrideAt(float d, float runDistance) {
  if (d > runDistance) return DogStride::Walk;
  if (d > DogCharge::kBiteReach && d < runDistance) return DogStride::Run;
  if (d <= DogCharge::kBiteReach) return DogStride::Bite;
  return DogStride::Hold;
}

// Moves the dog level towards the target and returns the point it aims for, or its own position
// when there is no target.
glm::vec3 DogCharge::Step(eng::Transform* dog, const eng::Transform* target, float speed) {
  const glm::vec3 at = dog->position();
  if (!target) return at;
  const glm::vec3 aim = target->position();
  const glm::vec3 movePos(aim.x, at.y, aim.z);
  const glm::vec3 towards = movePos - at;
  const float left = glm::length(towards);
  const float step = eng::Time::deltaTime() * speed;
  // Stops at the point instead of overshooting, which also avoids dividing by a zero distance.
  // With 3 units left, speed 5 and a 0.02 s frame, the step is 0.1, one thirtieth of the way.
  dog->set_position(left <= step || left <= 0 ? movePos : at + towards * (step / left));
  // Looks 1.5 units below the target, which is normally the soldier's camera, and from the
  // position just reached.
  const glm::vec3 look = aim - glm::vec3(0, 1.5f, 0);
  if (glm::length(look - dog->position()) > 1e-4f) dog->LookAt(look);
  return movePos;
}

void DogCharge::Animate(eng::Animator* animator, DogStride stride) {
  // Hold leaves the flags as they were; any other stride sets exactly one of the three.
  if (!animator || stride == DogStride::Hold) return;
  animator->SetBool("Walk", stride == DogStride::Walk);
  animator->SetBool("Run", stride == DogStride::Run);
  animator->SetBool("Attack", stride == DogStride::Bite);
}

void DogCharge::Die(Enemy& dog, bool headShot) {
  if (eng::GameObject* hud = dog.bloodHud.get()) hud->SetActive(false);
  if (eng::ParticleSystem* glow = dog.bodyLite.get()) glow->gameObject()->SetActive(false);
  // The animator goes off before the ragdoll comes on, so that it does not pose the bones physics
  // is moving.
  if (eng::Animator* anim = dog.enemyAnimator.get()) anim->set_enabled(false);
  if (RagdollMgr* ragdoll = dog.my_RagdollMgr.get()) ragdoll->EnableRagdoll();
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Dogdeath");
  // Everything below counts the kill, so a second call must stop here or the task, the total and
  // the notice would be repeated.
  if (!dog.enemyAlive) return;
  dog.enemyAlive = false;
  TaskCenter::FinishTask(TaskName::KillEnemies, 1);
  ++EnemyStats::Get().killed;
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::EnemyDead, dog.transform(), headShot);
}

// Falls back to the soldier's own transform when he has no camera, and gives null without a
// soldier; both dogs ask again in Update while followTrs is empty.
eng::Transform* DogCharge::SoldierCamera() {
  PlayerController* soldier = Soldier();
  if (!soldier) return nullptr;
  if (eng::Camera* camera = soldier->playerCamera.get()) return camera->transform();
  return soldier->transform();
}

void Dog::Awake() {
  Enemy::Awake();
  enemyHealth = enemyMaxHealth = 1;
  if (moveSpeed <= 0) moveSpeed = DogCharge::kDefaultSpeed;
  if (runDistance <= 0) runDistance = DogCharge::kDefaultRunDistance;
  followTrs = DogCharge::SoldierCamera();
  // Dogs bite, they never shoot.
  if (EnemyAttack* attack = my_EnemyAttack.get()) attack->set_enabled(false);
  dogAnimator = enemyAnimator;
}

void Dog::OnEnable() {
  my_StopAction = false;
  Enemy::OnEnable();
}

// Empty, so the health of 1 from Awake stands at every level.
void Dog::GenerateEnemyLevel(int) {}

void Dog::Update() {
  if (GameMgr::HasInstance() && GameMgr::Instance()->IsGamePause()) return;
  if (!enemyAlive || my_StopAction || biting_) return;
  const PlayerStatusInfo* status = SoldierStatus();
  // A missing status does not stop the dog; only a soldier known to be dead does.
  if (status && !status->playerAlive) return;
  if (!playerTrs)
    if (PlayerController* soldier = Soldier()) playerTrs = soldier->transform();
  if (!followTrs) followTrs = DogCharge::SoldierCamera();
  const eng::Transform* point = actionPoint.get();
  // Nearness only starts the charge: isAttack stays set when the soldier walks away from the
  // point, and dogShout limits the bark to one.
  if (playerTrs && point && glm::distance(playerTrs->position(), point->position()) <= kActionReach) {
    isAttack = true;
    if (!dogShout) {
      dogShout = true;
      if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Dog");
    }
  }
  if (isAttack) AttackStep();
}

void Dog::AttackStep() {
  if (!playerTrs) return;
  const float d = glm::distance(playerTrs->position(), transform()->position());
  const DogStride stride = DogStrideAt(d, runDistance);
  DogCharge::Animate(dogAnimator.get(), stride);
  switch (stride) {
    case DogStride::Walk: movePos = DogCharge::Step(transform(), followTrs.get(), moveSpeed * 0.5f); break;
    case DogStride::Run: movePos = DogCharge::Step(transform(), followTrs.get(), moveSpeed); break;
    case DogStride::Bite:
      // The dog still takes a full-speed step in the frame it bites; from the next frame biting_
      // stops Update.
      movePos = DogCharge::Step(transform(), followTrs.get(), moveSpeed);
      // One bite: the soldier still standing on the action point must not
      // set the charge going again while the jaws close.
      isAttack = false;
      biting_ = true;
      Invoke("DogBit", DogCharge::kBiteDelay);
      break;
    case DogStride::Hold: break;
  }
}

void Dog::DogBit() {
  // A dog killed during the delay does no damage.
  if (!enemyAlive) return;
  if (PlayerStatusInfo* status = SoldierStatus()) status->PlayerGetHit(DogCharge::kBiteDamage);
  // Cleared before the notice goes out, so listeners find the dog already dead. This end adds
  // nothing to the kill task or the kill total, which only DogCharge::Die raises.
  enemyAlive = false;
  // An empty record rather than none: listeners read its (absent) body and head flag.
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::EnemyDead);
  eng::Destroy(gameObject());
}

void Dog::Die(bool headShot, EnemyType) {
  // Drops a bite still waiting on its delay; it has no effect when none was scheduled.
  CancelInvoke("DogBit");
  DogCharge::Die(*this, headShot);
}

}  // namespace qb
