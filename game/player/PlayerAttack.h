#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace eng {
class Transform;
}

namespace qb {

class NotificationArgs;
class PlayerWeapon;

// The soldier's weapon side: the loaded weapon, the aim's hit and the kill
// counter of a fight stop. Lives on the soldier for the level.
// Loading, firing and the kill counter that posts NoEnemiesLeft come with
// the weapons issue (issue 15); until then the controller's calls do the
// least that keeps the dispatcher whole, and a fight stop is ended by
// posting NoEnemiesLeft.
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
  bool checkEnemy = false;
  int enemyCount = 0;

  void OnEnable() override;
  void OnDisable() override;

  // The weapon looks along the aim direction.
  void LookToFireDir();
  void AddCountAttack();
  void KeepAttack();

 private:
  void OnStartBulletTime(NotificationArgs* args);
  void OnEndBulletTime(NotificationArgs*);
};

// The soldier's loaded weapon. Lives under the soldier's weapon holder.
// Its magazine, fire and reload come with the weapons issue (issue 15).
class PlayerWeapon : public eng::Component {
 public:
  bool changeMgz = false;

  // One frame of reloading; true when the reload is done.
  bool ChanegeMagazine();
};

}  // namespace qb
