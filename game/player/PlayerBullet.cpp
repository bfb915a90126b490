/*
 * Flies a bullet towards a point chosen at launch and resolves the hit there by the target's tag,
 * with no collision test here. Launch stores the point, BulletUpdate watches for the bullet
 * passing it, PlayerBulletContact applies the effect, and Recycle wipes the state and gives the
 * object back to its pool. Recycle may also destroy the object, so BulletUpdate returns right
 * after either of the last two.
 */
#include "game/player/PlayerBullet.h"

#include "game/core/assets/PoolManager.h"
#include "game/core/events/Tags.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/Exploder.h"
#include "game/opponents/Grenade.h"
#include "game/opponents/Hostage.h"
#include "game/opponents/PrizeTarget.h"
#include "game/opponents/Supply.h"
#include "game/player/BulletCamera.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerAttackStats.h"
#include "game/player/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

namespace qb {

namespace {

// The rigid body a kill pushes: the one on the hit object, else the nearest
// among its ancestors.
eng::Rigidbody* BodyOf(eng::Transform* trs) {
  for (eng::Transform* t = trs; t; t = t->parent())
    if (auto* rig = t->gameObject()->GetComponent<eng::Rigidbody>()) return rig;
  return nullptr;
}

eng::Transform* PlayerTransform() {
  PlayerController* player = CurrentPlayer();
  return player ? player->transform() : nullptr;
}

}  // namespace

void PlayerBullet::Launch(const glm::vec3& pos, const glm::vec3& normal, eng::Transform* trs,
                          eng::GameObject* poolTemplate) {
  // Recycle uses this as the pool's key; without it the bullet is destroyed instead. Speed and
  // needCamera are not set here, and ClearBulletData resets both, so they must be set for each
  // shot.
  poolTemplate_ = poolTemplate;
  targetPos = pos;
  targetNormal = normal;
  targetTrs = trs;
  targetRig = nullptr;
  flown_ = 0;
  move = true;
}

void PlayerBullet::BulletUpdate() {
  if (!move) return;
  Bullet::BulletUpdate();
  flown_ += eng::Time::deltaTime();
  eng::Transform* self = transform();
  if (eng::Transform* target = targetTrs.get()) {
    const glm::vec3 bulletPos = self->position();
    // True on several frames in a row near the point; EndFollow ignores the repeats.
    if (needCamera && glm::distance(bulletPos, targetPos) < 4 && BulletCamera::HasInstance())
      BulletCamera::Instance()->EndFollow();
    // Passed once the bullet is on the far side of the point, seen from the
    // soldier: the angle between (bullet - point) and (soldier - target)
    // exceeds 90 degrees.
    eng::Transform* player = PlayerTransform();
    // With the soldier at z 0 and target and point at z 10, toPlayer is -10. A bullet at z 9 gives
    // a product of 10 and flies on; at z 11 it gives -10 and hits. Without a soldier, a spot one
    // unit behind the bullet stands in.
    const glm::vec3 toPlayer = (player ? player->position() : self->position() - self->forward()) - target->position();
    const glm::vec3 fromPoint = bulletPos - targetPos;
    // The second test catches a bullet exactly on the point, where the product is 0.
    if (glm::dot(fromPoint, toPlayer) < 0 || glm::dot(fromPoint, fromPoint) < 1e-8f) {
      PlayerBulletContact(targetPos, targetNormal, target);
      return;
    }
  } else if (flown_ >= lifeTime) {
    // Aimed at nothing, or its target was removed in flight.
    Recycle();
    return;
  }
  if (needCamera) bulletSpeed += 4;
}

void PlayerBullet::PlayerBulletContact(const glm::vec3& contPos, const glm::vec3& contNormal, eng::Transform* trs) {
  FightStats& stats = FightStats::Get();
  if (trs) {
    eng::GameObject* go = trs->gameObject();
    const glm::vec3 dir = transform()->forward();
    if (go->CompareTag(Tags::enemyBody) || go->CompareTag(Tags::enemyHead)) {
      if (Enemy* enemy = trs->gameObject()->GetComponentInParent<Enemy>()) {
        enemy->PlayHitEffect(contPos, contNormal);
        // A dead enemy still shows the hit effect but takes no damage and adds nothing to the
        // counters.
        if (enemy->enemyAlive) {
          const bool head = go->CompareTag(Tags::enemyHead);
          targetRig = BodyOf(trs);
          ++stats.hits;
          if (head) ++stats.headShots;
          enemy->EnemyGetHit(damage, targetRig.get(), dir, 40, head);
        }
      }
    } else if (go->CompareTag(Tags::hostage)) {
      Hostage* hostage = go->GetComponentInParent<Hostage>();
      if (hostage && hostage->hostageAlive) {
        targetRig = BodyOf(trs);
        hostage->GetHit(contPos, contNormal);
        hostage->ShootDead(targetRig.get(), dir, 40);
      }
    } else if (go->CompareTag(Tags::exploder)) {
      if (Exploder* barrel = go->GetComponent<Exploder>()) barrel->BlowUp(false);
    } else if (go->CompareTag(Tags::prizesTarget)) {
      PrizeTarget* target = go->GetComponentInParent<PrizeTarget>();
      if (target && target->targetAlive) target->TargetGetHit(damage);
    } else if (go->CompareTag(Tags::grenade)) {
      if (Grenade* grenade = go->GetComponent<Grenade>()) {
        // Read before GetShoot, so a grenade already marked as shot is not counted again.
        if (!grenade->getshoot) ++stats.grenadesShotDown;
        grenade->GetShoot();
      }
    } else if (go->CompareTag(Tags::Supply)) {
      if (Supply* supply = go->GetComponent<Supply>()) supply->GetShot();
    }
  }
  // Reached whatever was hit, including an unknown tag or no target, so a contact always uses up
  // the bullet.
  Recycle();
}

void PlayerBullet::ClearBulletData() {
  move = false;
  needCamera = false;
  bulletSpeed = 0;
  targetTrs = nullptr;
  targetRig = nullptr;
  targetPos = glm::vec3(0.0f);
  targetNormal = glm::vec3(0.0f);
  flown_ = 0;
  // Searched once per object, inactive children included, and kept across reuses.
  if (!trailsFound_) {
    gameObject()->GetComponentsInChildren<eng::TrailRenderer>(trails_, true);
    trailsFound_ = true;
  }
  // Clearing keeps the next flight from drawing a streak from where this one ended; alive() skips
  // trails destroyed since the search.
  for (eng::TrailRenderer* trail : trails_)
    if (trail->alive()) trail->Clear();
}

void PlayerBullet::Recycle() {
  // Saved first because ClearBulletData resets needCamera.
  const bool followed = needCamera;
  ClearBulletData();
  // The bullet camera lets go of a bullet that never came near its point.
  if (followed && BulletCamera::HasInstance()) BulletCamera::Instance()->BulletGone(transform());
  eng::GameObject* self = gameObject();
  eng::GameObject* origin = poolTemplate_.get();
  PoolManager* pools = PoolManager::HasInstance() ? PoolManager::Instance() : nullptr;
  if (origin && pools) {
    pools->Recycle(origin, self);
    // A pool that no longer knows the copy leaves it active: it goes.
    if (self->activeSelf()) eng::Destroy(self);
  } else {
    eng::Destroy(self);
  }
}

}  // namespace qb
