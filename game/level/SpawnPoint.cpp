/*
 * Turns a point's authored kinds into template names and into the behaviour record its enemy runs
 * on. A kind without a template gives an empty string, not null, so callers can test the first
 * character.
 */
#include "game/level/SpawnPoint.h"

namespace qb {

const char* PrizesTargetName(PrizesTargetType type) {
  switch (type) {
    case PrizesTargetType::NormalTarget: return "NormalTarget";
    case PrizesTargetType::PopTarget: return "PopTarget";
    case PrizesTargetType::Treasure: return "Treasure";
    default: return "";
  }
}

const char* SupplyName(SupplyType type) {
  switch (type) {
    case SupplyType::MoneyBox: return "MoneyBox";
    case SupplyType::MedicBox: return "MedicBox";
    default: return "";
  }
}

// The pointer leads into this point and is valid only as long as the point lives.
const EnemyActionData* SpawnPoint::GetEnemyActData() const {
  switch (actType) {
    case EnemyActType::None: return &dataNormal;
    case EnemyActType::SquatDown: return &dataSquatDown;
    case EnemyActType::HeadOut: return &dataHeadOut;
    case EnemyActType::Patrol: return &dataPatrol;
    case EnemyActType::Swim:
    case EnemyActType::RollOut: return &dataRollOut;
  }
  return nullptr;
}

}  // namespace qb
