#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

// The base of the three prize targets the spawner places off to the side of
// a fight stop ("Prefabs/PrizeTargets/" + NormalTarget, PopTarget or
// Treasure). Hits, rewards and the pop-up come with issue 16 (hostages,
// exploders, targets and supplies), which completes these classes.
class PrizeTarget : public eng::Component {
 public:
  bool targetAlive = true;
  float targetHP = 0;
  eng::Ref<eng::Transform> centerPos;

  void InitTargetHp(float hp) { targetHP = hp; }
  // What a player bullet calls; issue 16 gives it its effect.
  virtual void TargetGetHit(float damage) { (void)damage; }
};

class NormalTarget : public PrizeTarget {
 public:
  eng::Ref<eng::GameObject> eff_Gold;
};

// Springs up when the player reaches `actionPos`, which the spawner takes
// from the spawn point's action point.
class PopTarget : public PrizeTarget {
 public:
  eng::Ref<eng::GameObject> eff_Gold;
  bool isAction = false;
  glm::vec3 spawnPos{0.0f};
  glm::vec3 actionPos{0.0f};
  eng::Ref<eng::GameObject> targetBody;
};

class Treasure : public PrizeTarget {};

}  // namespace qb
