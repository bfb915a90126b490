#pragma once

#include "engine/core/Object.h"
#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

class BloodControl3D;
class EnemyAttack;

// A human opponent, on the root of every enemy template. The spawner makes
// it, gives it its health bar and its level; it lives until the level scene
// goes. For now it is what spawning and the level need: the alive flag, the
// health bar (hidden until hurt) and the health of its level. Its death,
// hits and per-frame look for the player come with issue 14 (enemies and
// their actions), which completes this class.
class Enemy : public eng::Component {
 public:
  bool enemyAlive = true;
  eng::Ref<BloodControl3D> bloodControl;
  eng::Ref<eng::GameObject> bloodHud;
  bool my_StopAction = false;
  eng::Ref<eng::Transform> enemyHead;
  eng::Ref<eng::GameObject> eff_hit;
  float enemyHealth = 0;
  float enemyMaxHealth = 0;
  eng::Ref<EnemyAttack> my_EnemyAttack;
  float showDeadBodyTime = 3;
  bool isHeadShoot = false;

  void Awake() override;
  void OnEnable() override;

  // Keeps the bar and its controller and hides the bar until the first hit.
  void InitBloodCtrl(eng::GameObject* hud, BloodControl3D* ctrl);
  // Health from the enemy-level table row `level`; the attack learns the level.
  virtual void GenerateEnemyLevel(int level);
};

}  // namespace qb
