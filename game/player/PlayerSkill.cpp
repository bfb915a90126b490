#include "game/player/PlayerSkill.h"

#include "engine/core/GameObject.h"

namespace qb {

void PlayerSkill::Awake() {
  my_LockAndKill = GetComponent<Skill_LockAndKill>();
  if (!my_LockAndKill) my_LockAndKill = gameObject()->AddComponent<Skill_LockAndKill>();
}

void Skill_LockAndKill::LockAndKill() {}

}  // namespace qb
