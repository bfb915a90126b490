#include "game/opponents/EnemyBullet.h"

#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/Tags.h"
#include "game/opponents/EnemyStats.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

namespace qb {

namespace {
PlayerStatusInfo* SoldierStatus() {
  if (!GameMgr::HasInstance()) return nullptr;
  PlayerController* soldier = GameMgr::Instance()->player.get();
  return soldier ? soldier->my_StatusInfo.get() : nullptr;
}
}  // namespace

void EnemyBullet::Launch(eng::GameObject* poolTemplate) {
  poolTemplate_ = poolTemplate;
  flown_ = 0;
  flying_ = true;
}

void EnemyBullet::BulletUpdate() {
  if (!flying_) return;
  Bullet::BulletUpdate();
  // A miss that flies into open sky has nothing to hit: it retires after its
  // lifetime, on every use of the pooled copy and not only the first.
  flown_ += eng::Time::deltaTime();
  if (flown_ >= lifeTime) {
    Recycle();
    return;
  }
  eng::Transform* aim = target.get();
  if (!aim || aim->gameObject()->name() != "Playerbody") return;
  const glm::vec3 fromTarget = transform()->position() - aim->position();
  // Past the soldier's body once it is on the far side of him from where
  // it started (the angle to the launch direction below 90 degrees).
  if (glm::dot(fromTarget, startDir) <= 0) return;
  const float hurt = damage;
  Recycle();
  ++EnemyStats::Get().hitsOnPlayer;
  if (PlayerStatusInfo* status = SoldierStatus()) status->PlayerGetHit(hurt);
}

void EnemyBullet::BulletCollision(eng::GameObject& other) {
  if (!flying_ || other.CompareTag(Tags::player)) return;
  // Shots leave the muzzle inside the shooter's own limbs and side by side
  // with other bullets; neither stops them.
  if (other.CompareTag(Tags::enemyBody) || other.CompareTag(Tags::enemyHead) || other.GetComponent<Bullet>()) return;
  Recycle();
}

namespace {
// Walks the copy instead of keeping a list, so a copy's first return
// allocates no more than its later ones.
void ClearTrails(eng::Transform& t) {
  for (const auto& c : t.gameObject()->components())
    if (auto* trail = dynamic_cast<eng::TrailRenderer*>(c.get())) trail->Clear();
  for (int i = 0; i < t.childCount(); ++i) ClearTrails(*t.GetChild(i));
}
}  // namespace

void EnemyBullet::ClearBulletData() {
  move = false;
  // A copy fired next at a point keeps no aim of an earlier shot, which
  // would let it hurt as it passes where the soldier's body was.
  target.reset();
  ClearTrails(*transform());
}

void EnemyBullet::Recycle() {
  if (!flying_) return;
  flying_ = false;
  ClearBulletData();
  eng::GameObject* self = gameObject();
  eng::GameObject* origin = poolTemplate_.get();
  poolTemplate_.reset();
  if (origin && PoolManager::HasInstance()) {
    PoolManager::Instance()->Recycle(origin, self);
    // A pool that no longer knows the copy leaves it active: it goes.
    if (self->activeSelf()) eng::Destroy(self);
  } else {
    // Its weapon and pool are gone: nothing would ever hand it out again.
    eng::Destroy(self);
  }
}

}  // namespace qb
