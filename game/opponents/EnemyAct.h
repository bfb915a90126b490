#pragma once

#include "game/opponents/EnemyActionData.h"

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace eng {
class Animator;
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

class Enemy;
class EnemyAttack;

// The scripted behaviour of one enemy, added by the spawner with a copy of
// the spawn point's record. It waits until the soldier stands within 1 unit
// of the record's action point, then, actionTime seconds of game time later,
// runs its action step every frame: crouch and rise, lean out to one side,
// patrol (three points, a loop or there and back, stopping at the attack
// points to shoot), roll or swim out once; the record's one grenade goes at
// the first chance (its template is loaded when the act is set up). Lives
// with its enemy.
class EnemyAct : public eng::Component {
 public:
  eng::Ref<Enemy> self;
  eng::Ref<EnemyAttack> selfAtk;
  std::shared_ptr<EnemyActionData> actData;
  bool initTime = true;
  float startTime = 0;
  bool startAction = false;
  float changeActTime = 0;
  glm::vec3 originPos{0};
  float angle = 0;
  eng::Ref<eng::GameObject> grenade;
  float patrolSpeed = 0;
  bool isSquatDown = false;
  bool isHeadOut = false;
  float moveSpeed = 20;
  int pathIndex = 0;
  int atkIndex = 0;
  int isComeBack = 1;
  bool pingpongback = false;
  bool moveToNext = false;
  eng::Ref<eng::Animator> enemyAnimator;
  PatrolType patrolType = PatrolType::ThreePoint;
  std::vector<eng::Ref<eng::Transform>> patrolPoints;
  std::vector<eng::Ref<eng::Transform>> pathPoints;
  std::vector<eng::Ref<eng::Transform>> atkPoints;
  bool isSwim = false;
  bool isRoll = false;

  // How close the soldier must come to the action point, how far a
  // crouching enemy sinks behind its cover, how far a lean-out tilts and how
  // far a roll-out carries him (the map check aims at where these put his head).
  static constexpr float kWakeDistance = 1.0f;
  static constexpr float kDuckDepth = 2.0f;
  static constexpr float kLeanDegrees = 30.0f;
  static constexpr float kMoveOutDistance = 5.0f;

  void Update() override;
  void OnDestroy() override;

  void InitEnemyAct();
  void ThrowGrenade();
  void MoveToNext();
  // The three-point patrol's legs from the attack point, after its stop.
  void ToEndPoint();
  void ToStartPoint();
  // Game seconds since the soldier reached the action point (0 before).
  float ActedFor() const;

 private:
  void DoAction();
  bool ToggleDue(float now);
  void SquatDownStep();
  void HeadOutStep();
  void MoveOutStep(bool swim);
  void PatrolStep();
  void ThreePointPatrol();
  void RoutePatrol();
  // Walking: no fire and the run clip; stopped: fire, stand and face the soldier.
  void Walk(bool walking);
  void StopAndShoot();
  void FacePlayer(float seconds);
  void FacePlayerNow();
  eng::Transform* Player() const;
  bool Alive() const;

  bool counted_ = false;
  bool toggled_ = false;
  // The grenade template, loaded when the enemy is built for a record that
  // throws, so the throw itself reads no file.
  eng::Ref<eng::GameObject> grenadeTemplate_;
};

}  // namespace qb
