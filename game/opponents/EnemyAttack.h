#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace eng {
class Animator;
class Transform;
}  // namespace eng

namespace qb {

class EnemyWeapon;

// An enemy's attack logic, on the enemy root beside `Enemy`. The spawner
// sets the weapon from the enemy's gun group and whether the enemy keeps
// turning towards the player; the enemy's level comes from
// Enemy::GenerateEnemyLevel. When it first runs it puts the weapon model in
// the enemy's hand; every frame the enemy asks it to look for the player,
// and the weapon fires while the soldier's body is in sight.
class EnemyAttack : public eng::Component {
 public:
  bool isBoss = false;
  float bossDamage = 0;  // a positive value replaces the weapon's damage
  eng::Ref<eng::Transform> weaponPos;
  int weaponID = 0;
  eng::Ref<EnemyWeapon> curEnemyWeapon;
  eng::Ref<eng::Transform> eyeTrs;
  int enemylevel = 0;
  eng::RaycastHit atkHit;
  float distance = 0;
  eng::Ref<eng::Animator> enemyAnimator;
  bool readyToShoot = false;
  bool look = false;
  bool allowEnemyFire = true;

  void Start() override;

  // Called by Enemy every frame while both sides live and the level runs.
  void CheckPlayer();
  // The killing shot of a boss's strike: within atkRange and in sight.
  void StrikeShoot();
  EnemyWeapon* GetEnemyWeapon() const;
  void LookAtPlayer();

  // Bound to animation events.
  void InitWarnUI() { readyToShoot = false; }
  void ResetWarnUI() { readyToShoot = false; }
  void EnemyReadyToShoot() { readyToShoot = true; }
  void HideWarnUI() {}

  // Puts the weapon of `weaponID` in the hand; once.
  void LoadEnemyWeapon();

 private:
  bool weaponLoaded_ = false;
};

// Registers EnemyAttack, EnemyWeapon, the bullets, Grenade and ActorBullet
// (with the opponents' registration).
void RegisterEnemyAttackComponents();

}  // namespace qb
