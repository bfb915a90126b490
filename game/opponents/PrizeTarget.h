#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace eng {
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace eng

namespace qb {

struct Struct_PrizeTarget;

// The base of the three prize targets the spawner places off to the side of
// a fight stop ("Prefabs/PrizeTargets/" + NormalTarget, PopTarget or
// Treasure). Player bullets take its hit points; the hit that empties them
// puts out its glow, runs the target's own destruction once and posts its
// table row's reward ("GetReward"), which the soldier adds up for the win
// screen. Lives with the level scene.
class PrizeTarget : public eng::Component {
 public:
  bool targetAlive = true;
  float targetHP = 0;
  const Struct_PrizeTarget* curConfigData = nullptr;
  eng::Ref<eng::ParticleSystem> eff_Bodylight;
  eng::Ref<eng::Transform> centerPos;

  void InitTargetHp(float hp) { targetHP = hp; }
  // What a player bullet calls; ignored once destroyed.
  virtual void TargetGetHit(float damage);
  // Posts "GetReward" with the reward text.
  virtual void GetReward(const std::string& value);

 protected:
  // The row of the prize-target table by position (normal 0, pop-up 1,
  // treasure 2); `takeBlood` gives the target the row's hit points.
  void UseRow(std::size_t row, bool takeBlood);
  void FindGlow();
  // The hit that emptied the hit points.
  virtual void Destroyed() {}
  // The row's reward text; empty without a row.
  const std::string& RowReward() const;
};

// A round board on a post that breaks into its fragments (every rigid body
// below it) in a spray of coins.
class NormalTarget : public PrizeTarget {
 public:
  std::vector<eng::Ref<eng::Rigidbody>> my_Rigbody;
  eng::Ref<eng::GameObject> eff_Gold;

  // Force of the break at the target's position, and its reach.
  static constexpr float kBreakForce = 1000.0f;
  static constexpr float kBreakRadius = 100.0f;

  void Start() override;
  void HideTarget();

 protected:
  void Destroyed() override;
};

// Lies flat until the soldier reaches `actionPos` (the spawner takes it from
// the spawn point's action point), then springs up and can be shot; falls
// down again when destroyed and then goes.
class PopTarget : public PrizeTarget {
 public:
  eng::Ref<eng::GameObject> eff_Gold;
  bool isAction = false;
  glm::vec3 spawnPos{0.0f};
  glm::vec3 actionPos{0.0f};
  eng::Ref<eng::GameObject> targetBody;

  // How near the soldier must come to `actionPos`, and the real seconds of
  // standing up or falling down.
  static constexpr float kActionReach = 0.1f;
  static constexpr float kTurnSeconds = 0.5f;

  void Start() override;
  void Update() override;

 protected:
  void Destroyed() override;

 private:
  void StandUp();
  void FallDown();

  eng::Tween turn_;
  // The soldier, found once he is there (targets are built before he wakes).
  eng::Ref<eng::Transform> soldier_;
};

// A chest with the hit points of its template; opening it shrinks it away,
// pays its reward and posts "GetTreasure" (the win screen then shows the
// gift first).
class Treasure : public PrizeTarget {
 public:
  static constexpr float kShrinkSeconds = 0.5f;

  void Start() override;

 protected:
  void Destroyed() override;
};

}  // namespace qb
