#pragma once

#include "engine/core/Component.h"

namespace qb {

// An enemy's attack logic, on the enemy root beside `Enemy`. The spawner
// sets the weapon from the enemy's gun group and whether the enemy keeps
// turning towards the player; the enemy's level comes from
// Enemy::GenerateEnemyLevel. Line of sight, aim delay and fire come with
// issue 14 (enemies that act and fight back), which completes this class.
class EnemyAttack : public eng::Component {
 public:
  int weaponID = 0;
  bool look = false;
  int enemylevel = 0;
};

}  // namespace qb
