#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"

#include <vector>

#include <glm/vec3.hpp>

namespace eng {
class Image;
class Transform;
}  // namespace eng

namespace qb {

class Enemy;
class Skill_LockAndKill;

// The skills, by their row in the skill table.
enum class SkillName { LockAndKill = 0, RestoresHP = 1, Invincible = 2 };

// The soldier's skills. Lives on the soldier for the level and adds its
// lock-and-kill skill to its own object when created.
class PlayerSkill : public eng::Component {
 public:
  eng::Ref<Skill_LockAndKill> my_LockAndKill;
  bool my_isLockAndKill = false;

  void Awake() override;
};

// The lock-and-kill skill: locks every enemy whose head is on screen and in
// line of sight, turns the weapon to each head in turn and fires a killing
// bullet, and once all of them are dead gives the aim back. Added by
// PlayerSkill; started by the skill button or, on the desktop, the key S.
class Skill_LockAndKill : public eng::Component {
 public:
  int index = 0;
  float my_LookSpeed = 1;
  float my_TimeSpeed = 0.05f;
  SkillName my_SkillName = SkillName::LockAndKill;
  eng::Ray my_Ray;
  glm::vec3 endEnemyPos{0.0f};
  std::vector<eng::Ref<Enemy>> my_Enemys;

  void Awake() override;

  void LockEnemies();
  // One frame of the running skill (the controller calls it while
  // SKILL_LOCKANDKILL is set).
  void LockAndKill();
  void CheckEnemy();
  void EndLockAndKill(const glm::vec3& UIAimpos);
  static bool IsInViewportPoint(const eng::Transform* obj);

 private:
  std::vector<glm::vec3> heads_;  // reused for the start notice
};

// A cooldown picture for a skill, filled from the skill table's Skill_CD.
// Kept for content that wants one; no skill of the game drives it.
class SkillBase : public eng::Component {
 public:
  SkillName my_SkillName = SkillName::LockAndKill;
  float my_CDTime = 0;
  eng::Ref<eng::Image> my_CDImage;

  void Awake() override;
  void DoCoolDown();
};

// The skill that would heal the soldier: a name in the skill table, no
// behaviour in the game.
class Skill_RestoresHP : public eng::Component {
 public:
  SkillName my_SkillName = SkillName::RestoresHP;
};

// The skill that would make the soldier invulnerable: a name in the skill
// table, no behaviour in the game.
class Skill_Invincible : public eng::Component {
 public:
  SkillName my_SkillName = SkillName::Invincible;
};

}  // namespace qb
