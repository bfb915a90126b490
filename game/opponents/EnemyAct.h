#pragma once

#include "game/opponents/EnemyActionData.h"

#include "engine/core/Component.h"

#include <memory>

namespace qb {

class Enemy;
class EnemyAttack;

// The scripted behaviour of one enemy (crouch and rise, lean out, patrol,
// roll or swim out, grenades), added by the spawner with the spawn point's
// record. For now it keeps the record and finds its enemy; the state machine
// that runs once the player reaches the action point comes with issue 14
// (enemies and their actions), which completes this class.
class EnemyAct : public eng::Component {
 public:
  eng::Ref<Enemy> self;
  eng::Ref<EnemyAttack> selfAtk;
  std::shared_ptr<EnemyActionData> actData;
  bool initTime = true;
  bool startAction = false;
  float moveSpeed = 20;

  void InitEnemyAct();
};

}  // namespace qb
