#pragma once

#include "game/opponents/BossComponents.h"
#include "game/player/PlayerWeapon.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

class NotificationArgs;
class PlayerController;

// The level's soldier (GameMgr.player), or none.
PlayerController* CurrentPlayer();

// The soldier's weapon side: loads the weapon, points it along the aim,
// turns the aim's hit into shots and counts the kills that end a fight stop
// (on a boss level, the boss's win ends the stop that faces it).
// Lives on the soldier for the level.
//
// The aim drives it each frame: it writes atkDir, hands over its hit with
// GetAtkData, posts AddShootCount on a release and sets ADD_COUNT_ATTACK /
// KEEP_ATTACK on the soldier's state word; the controller then calls
// AddCountAttack / KeepAttack while those flags are set. On WeaponLoaded the
// aim reads curPlayerWeapon->fireRange and ->aimUIData.
class PlayerAttack : public eng::Component {
 public:
  eng::Ref<PlayerWeapon> curPlayerWeapon;
  eng::Ref<eng::Transform> weaponPos;
  int chooseWeapon = 0;
  glm::vec3 atkDir{0.0f, 0.0f, 1.0f};
  glm::vec3 curEnemyPos{0.0f};
  glm::vec3 curEnemyNormal{0.0f};
  eng::Ref<eng::Transform> curEnemyTrs;
  bool atkDebug = false;
  int testWeapon = 0;
  eng::Ref<eng::GameObject> bulletShell;
  bool checkEnemy = false;
  int enemyCount = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // -1 loads the profile's weapon; another id loads that weapon for this
  // level only (the weapon trial offer).
  void InitPlayerAttack(int id);
  // The aim's hit of this frame: point, surface normal and transform (none
  // and zero vectors when the ray met nothing).
  void GetAtkData(const glm::vec3& pos, const glm::vec3& normal, eng::Transform* emenyTrs);
  // The weapon looks along the aim direction.
  void LookToFireDir();
  // Turns the weapon towards targetDir by at most rotateSpeed radians per
  // real second; true once it points within 1 degree.
  bool LookToEnemy(const glm::vec3& targetDir, float rotateSpeed);
  void AddCountAttack();
  void KeepAttack();
  // Strictly inside the main camera's viewport and in front of it.
  static bool IsInViewportPoint(const eng::Transform* obj);

 private:
  void LoadPlayerWeapon();
  void OnStartBulletTime(NotificationArgs* args);
  void OnEndBulletTime(NotificationArgs*);
  void OnEnemyDead(NotificationArgs*);
  void OnThrowGrenade(NotificationArgs*);
  void OnGrenadeDestory(NotificationArgs*);
  bool loaded_ = false;
  int killsOnTheWay_ = 0;
  BossFightHold bossHold_;
};

}  // namespace qb
