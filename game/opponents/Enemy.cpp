#include "game/opponents/Enemy.h"

#include "game/config/Tables.h"
#include "game/opponents/BloodControl3D.h"
#include "game/opponents/EnemyAttack.h"

#include "engine/core/GameObject.h"

namespace qb {

void Enemy::Awake() {
  my_EnemyAttack = GetComponent<EnemyAttack>();
  if (showDeadBodyTime <= 0) showDeadBodyTime = 6;
}

void Enemy::OnEnable() { isHeadShoot = false; }

void Enemy::InitBloodCtrl(eng::GameObject* hud, BloodControl3D* ctrl) {
  bloodHud = hud;
  bloodControl = ctrl;
  if (hud) hud->SetActive(false);
}

void Enemy::GenerateEnemyLevel(int level) {
  if (level >= 0) {
    if (const Struct_Enemylevel* row = Struct_Enemylevel::Row(static_cast<std::size_t>(level))) {
      enemyHealth = row->enemyHealth;
      enemyMaxHealth = row->enemyHealth;
    }
  }
  if (EnemyAttack* attack = my_EnemyAttack.get()) attack->enemylevel = level;
}

}  // namespace qb
