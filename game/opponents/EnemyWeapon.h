#pragma once

#include "game/player/Weapon.h"

#include <glm/vec3.hpp>

#include <string>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

class NotificationArgs;

// An enemy's gun, added at run time by EnemyAttack to the weapon model in
// the enemy's hand, and gone with the enemy. It keeps its own inactive copy
// of the enemy bullet as the template of a pool sized for the shots it can
// have in flight (BulletsToMake), rolls every shot's
// hit or miss with the level's hit rate and waits out the aim delay and the
// fire interval before each bullet.
//
// Of the Weapon fields, `bullet` is this weapon's own copy of the bullet
// template, `shootTime` the game time of the earliest next shot, `readyTime`
// the aim delay left and `weaponID` the Struct_EnemyWeapons row.
class EnemyWeapon : public Weapon {
 public:
  int weaponAtkPower = 0;
  int enemylevel = 0;
  float fireSpeed = 1;  // seconds between shots
  bool isRpgLevel = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Reads the weapon and enemy-level rows and makes the bullet template.
  void InitWeapon() override;

  // The per-frame fire of a seen player: true when a bullet left.
  bool EnemyNormalFire(eng::Transform* targetTrs, float bossDamage);
  void ResetAimTime();
  // One bullet at a transform, now, whatever the intervals.
  void InstantiateEnemyBullet(eng::Transform* targetTrs, float bossDamage);
  // One bullet at a point with the given speed and damage.
  void InstantiateEnemyBullet(const glm::vec3& targetPos, float speed, float damage);
  bool EnemyStrikeFire(const glm::vec3& targetPos, float speed, float damage);
  // "RecycleBullet": takes back an enemy bullet this weapon handed out.
  void RecycleBullet(NotificationArgs* args);

  // The hit-or-miss roll: targetTrs, or one of the player's miss targets.
  eng::Transform* ChooseTarget(eng::Transform* targetTrs) const;
  // Enemy bullets from this weapon still in flight.
  int BulletsInFlight() const;
  // The pool's size: the bullet's lifetime over the fire interval, and one
  // more for the frame a shot leaves as another ends (3 to 16).
  int BulletsToMake() const;

 protected:
  // The Struct_Weapons row named by the enemy-weapon row.
  const std::string& WeaponName() const override;

 private:
  class EnemyBullet* TakeBullet();
  // The muzzle flash, the sound and the count of a shot that left.
  void Fired();
  void OnLevelEnd(NotificationArgs*);
  void RecallBullets();

  // The bullet's, once its pool is made (0 before): the bullet may go
  // before the weapon's own end.
  std::uint64_t poolTemplateId_ = 0;
  bool listening_ = false;  // registered since the last enable
};

}  // namespace qb
