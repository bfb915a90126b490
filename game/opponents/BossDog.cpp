/*
 * Drives a dog that goes for the soldier as soon as it is active. Update turns the distance into a
 * stride, and the DogCharge helpers shared with Dog animate and move it. It ends in one of two
 * ways: a bite, which schedules DogDestory, or a hit through ShootDead, which runs Die and
 * schedules EnemyDestory. isAttack is the permit for a single bite.
 */
#include "game/opponents/BossDog.h"

#include "game/bridge/VelkPlugin.h"
#include "game/core/app/AppGame.h"
#include "game/core/app/GameMgr.h"
#include "game/opponents/Dog.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

namespace qb {

namespace {

PlayerStatusInfo* SoldierStatus() {
  PlayerController* soldier = GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr;
  return soldier ? soldier->my_StatusInfo.get() : nullptr;
}

}  // namespace

void BossDog::Awake() {
  Enemy::Awake();
  enemyHealth = enemyMaxHealth = 1;
  // A positive speed or run distance set beforehand is kept; zero or less takes the default.
  if (moveSpeed <= 0) moveSpeed = DogCharge::kDefaultSpeed;
  if (runDistance <= 0) runDistance = DogCharge::kDefaultRunDistance;
  followTrs = DogCharge::SoldierCamera();
  dogAnimator = enemyAnimator;
}

// Not Enemy's: the boss dog keeps no watch on the level's end.
void BossDog::OnEnable() {
  // Switching the dog on arms its bite, so one that waited inactive is ready when released.
  my_StopAction = false;
  isAttack = true;
}

// Left empty so that a level cannot replace the health of 1 set in Awake.
void BossDog::GenerateEnemyLevel(int) {}

void BossDog::Update() {
  if (GameMgr::HasInstance() && GameMgr::Instance()->IsGamePause()) return;
  if (!playerTrs)
    if (PlayerController* soldier = GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr)
      playerTrs = soldier->transform();
  if (!followTrs) followTrs = DogCharge::SoldierCamera();
  if (!playerTrs || !enemyAlive) return;
  const glm::vec3 at = transform()->position();
  const glm::vec3 target = playerTrs->position();
  // Turns about the vertical only, and skips a soldier straight above or below, where no level
  // direction exists. When walking or running, Step turns the dog again afterwards.
  if (glm::length(glm::vec3(target.x - at.x, 0, target.z - at.z)) > 1e-4f)
    transform()->LookAt({target.x, at.y, target.z});
  // Measured to the soldier's own transform, height included, while the steps below head for
  // followTrs, normally his camera.
  const float d = glm::distance(target, at);
  const DogStride stride = DogStrideAt(d, runDistance);
  switch (stride) {
    // Beyond its run distance a dog that only walked on the spot would
    // never arrive: it closes in at half speed, as the attack dog does.
    case DogStride::Walk:
      DogCharge::Animate(dogAnimator.get(), stride);
      movePos = DogCharge::Step(transform(), followTrs.get(), moveSpeed * 0.5f);
      break;
    case DogStride::Run:
      DogCharge::Animate(dogAnimator.get(), stride);
      movePos = DogCharge::Step(transform(), followTrs.get(), moveSpeed);
      break;
    case DogStride::Bite:
      // After the bite the dog stands where it is until DogDestory runs.
      if (!isAttack) break;
      DogCharge::Animate(dogAnimator.get(), stride);
      isAttack = false;
      if (PlayerStatusInfo* status = SoldierStatus()) status->PlayerGetHit(DogCharge::kBiteDamage);
      // The bite leaves enemyAlive set, so the dog can still be shot during the delay, and Boss2
      // counts it until its object is gone.
      Invoke("DogDestory", DogCharge::kBiteDelay);
      break;
    case DogStride::Hold: break;
  }
}

void BossDog::ShootDead(eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower, bool headShot) {
  // Die clears enemyAlive, so further hits on the body do nothing.
  if (!enemyAlive) return;
  if (updateKillEffect) updateKillEffect(headShot ? kKillHeadShot : kKillContinuous, 1);
  if (AppGame* app = AppGame::Instance(); app && app->Plugin()) app->Plugin()->DoVibrate();
  Die(headShot, EnemyType::Dog);
  // Follows Die, which turns the ragdoll on. A zero direction is skipped because it cannot be
  // normalized.
  if (hitRig && glm::dot(hitDir, hitDir) > 0) hitRig->set_velocity(glm::normalize(hitDir) * hitPower);
  Invoke("EnemyDestory", showDeadBodyTime);
}

void BossDog::Die(bool headShot, EnemyType) { DogCharge::Die(*this, headShot); }

void BossDog::DogDestory() { eng::Destroy(gameObject()); }

}  // namespace qb
