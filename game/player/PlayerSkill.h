#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace qb {

class Skill_LockAndKill;

// The soldier's skills. Lives on the soldier for the level and adds its
// lock-and-kill skill to its own object when created.
// The skills come with the weapons issue (issue 15).
class PlayerSkill : public eng::Component {
 public:
  eng::Ref<Skill_LockAndKill> my_LockAndKill;
  bool my_isLockAndKill = false;

  void Awake() override;
};

// The lock-and-kill skill: locks the enemies in view and shoots them one by
// one. Completed by the weapons issue (issue 15); until then
// a frame of it does nothing.
class Skill_LockAndKill : public eng::Component {
 public:
  int index = 0;
  float my_LookSpeed = 1;
  float my_TimeSpeed = 0.05f;

  void LockAndKill();
};

}  // namespace qb
