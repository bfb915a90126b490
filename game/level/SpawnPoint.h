#pragma once

#include "game/opponents/EnemyActionData.h"

#include "engine/core/Component.h"

namespace eng {
class Transform;
}

namespace qb {

enum class SpawnType { ENEMY = 0, EXPLODER = 1, HOSTAGE = 2, PRIZE_TARGET = 3, SUPPLY = 4 };
// Member names are also template names under Paths.PrizesTargetPath (NULL
// is the C library's macro, so the empty kind is NULL_).
enum class PrizesTargetType { NULL_ = -1, NormalTarget = 0, PopTarget = 1, Treasure = 2 };
// Member names are also template names under Paths.SuppliesPath.
enum class SupplyType { None = 0, MoneyBox = 1, MedicBox = 2 };

// The template name of a prize target or supply kind; empty for none.
const char* PrizesTargetName(PrizesTargetType type);
const char* SupplyName(SupplyType type);

// Where one thing stands in a map piece: an enemy, a barrel, a hostage, a
// prize target or a supply box, facing the point's forward direction. The
// level designer places them beneath the piece's spawner with the
// behaviour records of the enemy that will stand here.
class SpawnPoint : public eng::Component {
 public:
  SpawnType type = SpawnType::ENEMY;
  PrizesTargetType prizesTargetType = PrizesTargetType::NULL_;
  SupplyType supplyType = SupplyType::None;
  eng::Ref<eng::Transform> actionPoint;
  int gold = 0;
  int diamond = 0;
  int moveType = 0;
  EnemyActType actType = EnemyActType::None;
  EnemyActionData dataNormal;
  EnemyPatrolData dataPatrol;
  EnemyHeadOutData dataHeadOut;
  EnemyRollOutData dataRollOut;
  EnemySquatDownData dataSquatDown;

  // The record an enemy of this point runs on, by actType (Swim and RollOut
  // share the roll-out record); null for a value outside EnemyActType.
  const EnemyActionData* GetEnemyActData() const;
};

}  // namespace qb
