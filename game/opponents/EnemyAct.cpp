/*
 * Runs an enemy's scripted behaviour as a small state machine driven by Update and by tween
 * callbacks. InitEnemyAct has to come after actData is set: it copies what the action needs out of
 * the record and puts the enemy in his starting pose. Update then waits for the soldier at the
 * action point, lets actionTime pass and calls DoAction every frame. The steps are therefore
 * written to be called again and again: flags such as moveToNext, isComeBack and isRoll hold back
 * a new move until the running one reports its end. ThrowGrenade hangs on the ends of those moves
 * and spends the record's grenade flag.
 */
#include "game/opponents/EnemyAct.h"

#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/EnemyStats.h"
#include "game/opponents/EnemyWeapon.h"
#include "game/opponents/Grenade.h"
#include "game/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace qb {

namespace {

constexpr float kToggleSeconds = 0.5f;
constexpr float kTurnSeconds = 0.05f;
constexpr float kMoveOutSeconds = 1.0f;
// Each three-point leg takes this long whatever its length, so widely spaced points make him run
// faster; route patrols use moveSpeed instead.
constexpr float kLegSeconds = 1.5f;
constexpr float kThreePointStop = 3.0f;
constexpr float kRouteStop = 2.0f;
// Used when the record gives no positive grenadeTime.
constexpr float kDefaultGrenadeSeconds = 5.0f;
// Grenades made ready for a level: each thrower throws one, and a few are
// in the air at once at most.
constexpr int kGrenadeCopies = 4;

float Now() { return static_cast<float>(eng::Time::time()); }

eng::GameObject* GrenadeTemplate() {
  const std::string path = std::string(Paths::EnemyPath) + "shoulei_01";
  // With no resource manager running, the template is read through the engine's own loader.
  if (ResourceMgr* resources = ResourceMgr::Instance()) return resources->LoadPrefabAsset(path);
  return eng::Resources::Load<eng::GameObject>(path);
}

}  // namespace

eng::Transform* EnemyAct::Player() const {
  if (GameMgr::HasInstance())
    if (PlayerController* player = GameMgr::Instance()->player.get()) return player->transform();
  return PlayerController::HasInstance() ? PlayerController::Instance()->transform() : nullptr;
}

bool EnemyAct::Alive() const {
  const Enemy* enemy = self.get();
  // An act without an Enemy beside it counts as dead, so it neither patrols nor throws.
  return enemy && enemy->enemyAlive;
}

float EnemyAct::ActedFor() const { return startAction ? Now() - startTime : 0.0f; }

void EnemyAct::InitEnemyAct() {
  // Replaces the field's default of 20. RoutePatrol divides by this speed, so it has to stay above
  // zero; a patrolSpeed of 0 in the record leaves the 5 in place.
  moveSpeed = 5;
  pathIndex = 0;
  pingpongback = false;
  moveToNext = true;
  enemyAnimator = GetComponentInChildren<eng::Animator>();
  self = GetComponent<Enemy>();
  selfAtk = GetComponent<EnemyAttack>();
  // Arms the wake-up clock: the first frame with the soldier at the point stores startTime.
  initTime = true;
  startAction = false;
  if (!actData) return;
  // Loading and pooling happen now for a record that throws, and are skipped if the template is
  // already held.
  if (actData->grenade && !grenadeTemplate_) {
    grenadeTemplate_ = GrenadeTemplate();
    if (const eng::GameObject* original = grenadeTemplate_.get())
      PoolManager::Instance()->RegisterEffectPool(original, kGrenadeCopies);
  }
  switch (actData->actType) {
    case EnemyActType::Patrol: {
      // The type number and the record's class can disagree, for instance when a plain record was
      // loaded with the patrol number. The cast then gives null, the point lists stay empty and
      // both patrols return early.
      const auto* patrol = dynamic_cast<const EnemyPatrolData*>(actData.get());
      if (!patrol) break;
      // The order is fixed: ThreePointPatrol, ToEndPoint and ToStartPoint read 0 as the start, 1
      // as the attack point and 2 as the end.
      patrolPoints = {patrol->pointA, patrol->pointAtk, patrol->pointB};
      patrolType = patrol->patroltype;
      atkPoints = patrol->atkPoints;
      pathPoints = patrol->pathPoints;
      patrolSpeed = patrol->patrolSpeed;
      if (patrolSpeed > 0) moveSpeed = patrolSpeed;
      break;
    }
    case EnemyActType::HeadOut: {
      const auto* headOut = dynamic_cast<const EnemyHeadOutData*>(actData.get());
      const bool right = headOut && headOut->showType == EnemyShowType::Right;
      // Right tilts by -30 degrees and left by +30; a record of another class is treated as left.
      angle = right ? -kLeanDegrees : kLeanDegrees;
      break;
    }
    case EnemyActType::SquatDown:
      if (enemyAnimator) enemyAnimator->SetBool("Crouch", true);
      // Taken before he sinks, because SquatDownStep rises back to it: placed at height 0, he
      // waits at -2 and comes up to 0. A second set-up from the lowered pose would store the wrong
      // height.
      originPos = transform()->position();
      transform()->set_position(originPos - glm::vec3(0, kDuckDepth, 0));
      break;
    default:
      break;
  }
}

// The tween callbacks hold a bare pointer to this component, so none may fire after it is gone.
void EnemyAct::OnDestroy() { eng::Tweens::Kill(transform()); }

void EnemyAct::Update() {
  if (!actData) return;
  eng::Transform* player = Player();
  // Stands ahead of the wake-up test, so an enemy with no action already turns to the soldier
  // while waiting.
  if (actData->actType == EnemyActType::None) FacePlayerNow();
  if (eng::Transform* point = actData->actionPoint.get(); point && player) {
    // Latches: once woken he goes on acting after the soldier has left the point. A record without
    // an action point never wakes him.
    if (glm::distance(player->position(), point->position()) < kWakeDistance) {
      startAction = true;
      // Stops the clock from restarting on every frame the soldier spends within reach.
      if (initTime) {
        startTime = Now();
        initTime = false;
        ++EnemyStats::Get().woken;
      }
    }
  }
  if (!startAction) return;
  // A tween still running would drag the body about against the ragdoll.
  if (!Alive()) eng::Tweens::Kill(transform());
  // Woken at second 10 with an actionTime of 2, he starts on the first frame later than 12.
  if (Now() - startTime > actData->actionTime) {
    // Update comes through here every frame, while the statistic wants each enemy once.
    if (!counted_) {
      counted_ = true;
      ++EnemyStats::Get().acting;
    }
    DoAction();
  }
}

void EnemyAct::DoAction() {
  switch (actData->actType) {
    case EnemyActType::None:
      if (actData->grenade && actData->actionPoint) ThrowGrenade();
      break;
    case EnemyActType::SquatDown:
      SquatDownStep();
      break;
    case EnemyActType::HeadOut:
      HeadOutStep();
      break;
    case EnemyActType::Patrol:
      PatrolStep();
      break;
    case EnemyActType::Swim:
      MoveOutStep(true);
      break;
    case EnemyActType::RollOut:
      MoveOutStep(false);
      break;
  }
}

// The first toggle comes at once, however early in the run the action
// starts; later ones 2 x loopTime apart (changeActTime already holds one).
bool EnemyAct::ToggleDue(float now) {
  // With a loopTime of 2, a toggle at second 10 stores 12, and the next is due once 12 lies more
  // than 2 behind, just after 14.
  if (toggled_ && now - changeActTime <= actData->loopTime) return false;
  toggled_ = true;
  return true;
}

void EnemyAct::SquatDownStep() {
  const float now = Now();
  if (!ToggleDue(now)) return;
  // Reads the other way round from its name: true means he has risen and faces the soldier, false
  // that he is down behind cover.
  isSquatDown = !isSquatDown;
  changeActTime = now + actData->loopTime;
  eng::Transform* t = transform();
  if (enemyAnimator) enemyAnimator->SetBool("Crouch", !isSquatDown);
  if (isSquatDown) {
    FacePlayerNow();
    // Rises to the stored place rather than by an offset, so repeated rounds cannot drift. The
    // grenade waits for the end, when he is clear of the cover.
    eng::DOMove(t, originPos, kToggleSeconds).SetEase(eng::Ease::Linear).OnComplete([this] { ThrowGrenade(); });
  } else {
    // Measured from where he is now, so the rise must have finished: 2 x loopTime has to exceed
    // kToggleSeconds, meaning a loopTime above 0.25.
    eng::DOMove(t, t->position() - glm::vec3(0, kDuckDepth, 0), kToggleSeconds).SetEase(eng::Ease::Linear);
  }
}

void EnemyAct::HeadOutStep() {
  const float now = Now();
  if (!ToggleDue(now)) return;
  isHeadOut = !isHeadOut;
  changeActTime = now + actData->loopTime;
  eng::Transform* t = transform();
  if (enemyAnimator) enemyAnimator->SetBool("Lean", isHeadOut);
  if (isHeadOut) {
    // Done while he is upright, before the tilt is added on top of the new heading.
    FacePlayerNow();
    eng::DORotate(t, {0, 0, angle}, kToggleSeconds, eng::RotateMode::LocalAxisAdd)
        .SetUpdate(true)
        .OnComplete([this] {
          ThrowGrenade();
          EnemyAttack* attack = selfAtk.get();
          // Looked up when the lean ends, not when it starts, as the attack or its weapon may be
          // absent. ThrowGrenade checks for life itself, but the shot needs its own test.
          EnemyWeapon* weapon = attack ? attack->GetEnemyWeapon() : nullptr;
          if (weapon && Alive()) weapon->InstantiateEnemyBullet(Player(), 0.0f);
        });
  } else {
    // Adds the opposite angle, so every pair of toggles sums to zero: +30 and then -30.
    eng::DORotate(t, {0, 0, -angle}, kToggleSeconds, eng::RotateMode::LocalAxisAdd).SetUpdate(true);
  }
}

void EnemyAct::MoveOutStep(bool swim) {
  if (swim && enemyAnimator) {
    enemyAnimator->SetBool("Swim", true);
    enemyAnimator->SetTrigger("Roll");
  }
  // A reference to the flag of this kind of move, so setting it at the end marks the member itself
  // and later frames return here.
  bool& moved = swim ? isSwim : isRoll;
  if (moved) return;
  if (!swim && enemyAnimator) enemyAnimator->SetTrigger("Roll");
  eng::Transform* t = transform();
  // The goal is fixed at the start: from (2,0,3) facing +z he ends at (2,0,8) a second later, then
  // turns to the soldier.
  eng::DOMove(t, t->position() + kMoveOutDistance * t->forward(), kMoveOutSeconds).OnComplete([this] {
    FacePlayer(kTurnSeconds);
    ThrowGrenade();
  });
  moved = true;
}

void EnemyAct::ThrowGrenade() {
  if (!actData || !actData->grenade || !Alive()) return;
  if (enemyAnimator) enemyAnimator->SetTrigger("ThrowGrenade");
  // At most one grenade an enemy, even when its template is missing.
  actData->grenade = false;
  // Tries once more if the set-up did not get the template.
  if (!grenadeTemplate_) grenadeTemplate_ = GrenadeTemplate();
  const eng::GameObject* original = grenadeTemplate_.get();
  if (!original) {
    eng::Log::Error(std::string(Paths::EnemyPath) + "shoulei_01: grenade template missing");
    return;
  }
  // From the pools, made ready with the enemy, so a throw builds nothing.
  eng::GameObject* thrown = PoolManager::Instance()->SpawnEffect(original, transform()->position(), glm::quat(1, 0, 0, 0));
  grenade = thrown;
  if (Grenade* g = thrown ? thrown->GetComponent<Grenade>() : nullptr) {
    // The grenade learns its pool original and is reset before it is thrown, since a pooled copy
    // may have flown before.
    g->TakenFromPool(original);
    g->InitGrenadeData();
    g->ThrowToPlayer(actData->grenadeTime > 0 ? actData->grenadeTime : kDefaultGrenadeSeconds);
  }
  NotificationMgr::Instance().PostNotification(Notifications::ThrowGrenade);
}

void EnemyAct::Walk(bool walking) {
  // Firing and running exclude each other, so every leg that begins with Walk(true) needs a
  // Walk(false) before he can shoot.
  if (EnemyAttack* attack = selfAtk.get()) attack->allowEnemyFire = !walking;
  if (enemyAnimator) enemyAnimator->SetBool("Run", walking);
}

void EnemyAct::StopAndShoot() {
  Walk(false);
  FacePlayer(kTurnSeconds);
}

void EnemyAct::FacePlayer(float seconds) {
  eng::Transform* player = Player();
  if (!player) return;
  // Aims at where the soldier is now; the turn does not follow him if he moves on.
  eng::DOLookAt(transform(), player->position(), seconds, eng::AxisConstraint::Y);
}

// Turns about the vertical only, so an enemy on the ground stays upright.
void EnemyAct::FacePlayerNow() {
  eng::Transform* player = Player();
  if (!player) return;
  glm::vec3 target = player->position();
  target.y = transform()->position().y;
  // With the soldier directly above or below, the levelled target falls on the enemy himself and
  // gives no direction to look in.
  if (glm::distance(target, transform()->position()) > 1e-4f) transform()->LookAt(target);
}

void EnemyAct::PatrolStep() {
  if (!Alive()) return;
  if (patrolType == PatrolType::ThreePoint) ThreePointPatrol();
  else RoutePatrol();
}

void EnemyAct::ThreePointPatrol() {
  // Holds the next start: 1 from the first point, -1 from the last, 0 while a round is under way.
  // One crossing takes 1.5 + 3 + 1.5 = 6 seconds, after which the other end starts the next.
  if (isComeBack == 0) return;
  eng::Transform* a = patrolPoints.size() > 0 ? patrolPoints[0].get() : nullptr;
  eng::Transform* atk = patrolPoints.size() > 1 ? patrolPoints[1].get() : nullptr;
  eng::Transform* b = patrolPoints.size() > 2 ? patrolPoints[2].get() : nullptr;
  // Tested before isComeBack is cleared, so a missing point leaves him standing without using up
  // the round.
  if (!a || !atk || !b) return;
  eng::Transform* from = isComeBack == 1 ? a : b;
  const char* next = isComeBack == 1 ? "ToEndPoint" : "ToStartPoint";
  // Cleared before the tween starts, or the next frame would begin the same leg again.
  isComeBack = 0;
  eng::Transform* t = transform();
  // The first round puts him on the start point from wherever he was spawned; later rounds find
  // him already there.
  t->set_position(from->position());
  t->LookAt(atk->position());
  Walk(true);
  eng::DOMove(t, atk->position(), kLegSeconds).SetEase(eng::Ease::Linear).OnComplete([this, next] {
    // If he died on the way, isComeBack stays 0 and no further leg begins.
    if (!Alive()) return;
    StopAndShoot();
    // The leg is chosen by its method's name, so ToEndPoint and ToStartPoint must keep matching
    // the strings above.
    Invoke(next, kThreePointStop);
  });
}

void EnemyAct::ToEndPoint() {
  eng::Transform* b = patrolPoints.size() > 2 ? patrolPoints[2].get() : nullptr;
  if (!b || !Alive()) return;
  transform()->LookAt(b->position());
  Walk(true);
  // Arriving at the far end lets Update start the way back from there.
  eng::DOMove(transform(), b->position(), kLegSeconds).SetEase(eng::Ease::Linear).OnComplete([this] { isComeBack = -1; });
}

void EnemyAct::ToStartPoint() {
  eng::Transform* a = patrolPoints.empty() ? nullptr : patrolPoints[0].get();
  if (!a || !Alive()) return;
  transform()->LookAt(a->position());
  Walk(true);
  eng::DOMove(transform(), a->position(), kLegSeconds).SetEase(eng::Ease::Linear).OnComplete([this] { isComeBack = 1; });
}

void EnemyAct::MoveToNext() { moveToNext = true; }

void EnemyAct::RoutePatrol() {
  if (!moveToNext) return;
  const int count = static_cast<int>(pathPoints.size());
  // Both lists must hold something, as the callback takes remainders by their sizes and indexes
  // into them; without attack points he does not walk the route at all.
  if (count == 0 || atkPoints.empty()) return;
  if (pathIndex < 0 || pathIndex >= count) pathIndex = 0;
  eng::Transform* point = pathPoints[pathIndex].get();
  if (!point) return;
  eng::Transform* t = transform();
  const glm::vec3 to = point->position();
  const float d = glm::distance(t->position(), to);
  eng::DOLookAt(t, to, kTurnSeconds, eng::AxisConstraint::Y);
  Walk(true);
  // Blocks further legs until the callback, or MoveToNext after a stop, sets it again.
  moveToNext = false;
  const bool back = pingpongback;
  // Time is distance over speed, so the pace stays even: 10 units at speed 5 take 2 seconds.
  eng::DOMove(t, to, d / moveSpeed).SetEase(eng::Ease::Linear).OnComplete([this, back] {
    const int count = static_cast<int>(pathPoints.size());
    const int atkCount = static_cast<int>(atkPoints.size());
    if (atkIndex < 0 || atkIndex >= atkCount) atkIndex = 0;
    bool stop = false;
    if (patrolType == PatrolType::Loop) {
      // Wraps round: with four points, 3 is followed by 0. The index moves on before the stop
      // test, which therefore looks at the point he will walk to next.
      pathIndex = (pathIndex + 1) % count;
      eng::Transform* next = pathPoints[pathIndex].get();
      eng::Transform* atk = atkPoints[atkIndex].get();
      // A loop compares places, so a separate attack marker lying on a path point matches; the two
      // ping-pong branches compare the references instead.
      stop = next && atk && glm::distance(next->position(), atk->position()) < 1e-4f;
      if (stop) atkIndex = (atkIndex + 1) % atkCount;
    } else if (!back) {
      if (pathIndex < count) ++pathIndex;
      // At the far end the index is pulled back to the last point, so that point is targeted
      // twice: three points give 0, 1, 2, 2, 1, 0, 1, the repeat being a leg of no length.
      if (pathIndex == count) {
        pingpongback = true;
        pathIndex = count - 1;
      }
      stop = pathPoints[pathIndex] == atkPoints[atkIndex];
      // Stays on the last attack point rather than wrapping, because that is the first one to meet
      // on the way back.
      if (stop && atkIndex < atkCount - 1) ++atkIndex;
    } else {
      if (pathIndex > 0) --pathIndex;
      // Reaching index 0 turns him round: the leg to the first point already counts as outward,
      // and its end leads to 1.
      pingpongback = pathIndex != 0;
      stop = pathPoints[pathIndex] == atkPoints[atkIndex];
      if (stop && atkIndex > 0) --atkIndex;
    }
    if (stop && Alive()) {
      StopAndShoot();
      Invoke("MoveToNext", kRouteStop);
    } else {
      moveToNext = true;
    }
  });
}

}  // namespace qb
