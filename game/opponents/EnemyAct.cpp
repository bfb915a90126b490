#include "game/opponents/EnemyAct.h"

#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAttack.h"

#include "engine/core/GameObject.h"

namespace qb {

void EnemyAct::InitEnemyAct() {
  self = GetComponent<Enemy>();
  selfAtk = GetComponent<EnemyAttack>();
  moveSpeed = 5;
}

}  // namespace qb
