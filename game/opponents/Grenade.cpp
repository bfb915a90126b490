/*
 * Flies a spinning grenade to the player and ends it by landing, by being shot or with the level.
 * InitGrenadeData must run before ThrowToPlayer, which flies the points it worked out. Land and
 * GetShoot both go through Blast, which only sets a removal time; Update watches that time and
 * calls Remove. The shared ended_ flag lets just one of the endings take effect.
 */
#include "game/opponents/Grenade.h"

#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/opponents/EnemyStats.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

#include <glm/geometric.hpp>

namespace qb {

namespace {

constexpr float kBlastDamage = 100000000.0f;
constexpr float kRemoveDelay = 1.0f;

// Draws points in a cube until one falls inside the sphere, about two tries on average, which
// spreads them evenly. (0.9, 0.9, 0) has a squared length of 1.62 and is drawn again; (0.5, 0.5,
// 0.5) has 0.75 and is kept.
glm::vec3 InsideUnitSphere() {
  while (true) {
    const glm::vec3 p{eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f),
                      eng::Random::Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

PlayerController* Soldier() {
  return GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr;
}

}  // namespace

// Registered once for the grenade's life (the pool switches each copy on
// once as it is made), not on every throw: a throw in a fight subscribes to
// nothing. A grenade back in the pool ignores the level's end.
void Grenade::Awake() {
  NotificationMgr::Instance().RegisterNotification(Notifications::GameWin, {this, &Grenade::MyDestroy});
}

void Grenade::OnEnable() {
  // A pooled grenade comes back whole: body and glow on, no blast, not ended.
  landed_ = ended_ = getshoot = false;
  // Negative means no removal is due, which is what Update tests for.
  removeAt_ = -1;
  if (body) body->SetActive(true);
  if (eff_bodyLight) eff_bodyLight->SetActive(true);
  if (eff_Boom) eff_Boom->SetActive(false);
}

void Grenade::TakenFromPool(const eng::GameObject* asset) { poolAsset_ = const_cast<eng::GameObject*>(asset); }

void Grenade::Remove() {
  removeAt_ = -1;
  rotate = false;
  // Stops a flight still under way, as its end would call Land on a grenade already given back.
  eng::Tweens::Kill(transform());
  if (const eng::GameObject* asset = poolAsset_.get(); asset && PoolManager::HasInstance() &&
                                                       PoolManager::Instance()->RecycleEffect(asset, gameObject()))
    return;
  eng::Destroy(gameObject());
}

void Grenade::InitGrenadeData() {
  transform()->set_localEulerAngles(InsideUnitSphere() * 100.0f);
  rotateAgl = InsideUnitSphere() * 100.0f;
  rotate = true;
  if (eff_Boom) eff_Boom->SetActive(false);
  const glm::vec3 from = transform()->position();
  PlayerController* soldier = Soldier();
  const glm::vec3 to = soldier ? soldier->transform()->position() : from;
  // The middle point lies a third of the way along and 5 units up: from (0, 0, 0) to (0, 0, 30) it
  // is (0, 5, 10). Without a player the path goes up and returns to its start.
  pathPoints = {from, from + (to - from) / 3.0f + glm::vec3(0, 5, 0), to};
}

void Grenade::ThrowToPlayer(float flyTime) {
  ++EnemyStats::Get().grenadesThrown;
  // The path starts where the grenade is (pathPoints[0]).
  eng::DOPath(transform(), {pathPoints[1], pathPoints[2]}, flyTime, eng::PathType::CatmullRom, 10)
      .SetEase(eng::Ease::Linear)
      .OnComplete([this] { Land(); });
}

void Grenade::Update() {
  // A rotateAgl of (100, 0, 0) turns the grenade 20 degrees about x in a frame of 0.02 s.
  if (rotate) transform()->Rotate(rotateAgl * (eng::Time::deltaTime() * 10.0f));
  if (removeAt_ >= 0 && eng::Time::time() >= removeAt_) Remove();
}

void Grenade::Blast() {
  rotate = false;
  if (eff_Boom) eff_Boom->SetActive(true);
  if (eff_bodyLight) eff_bodyLight->SetActive(false);
  if (body) body->SetActive(false);
  removeAt_ = eng::Time::time() + kRemoveDelay;
}

void Grenade::Land() {
  // A grenade shot down or removed before its path ended does no damage.
  if (ended_) return;
  ended_ = true;
  landed_ = true;
  Blast();
  if (PlayerController* soldier = Soldier()) {
    if (PlayerStatusInfo* status = soldier->my_StatusInfo.get()) {
      ++EnemyStats::Get().hitsOnPlayer;
      status->PlayerGetHit(kBlastDamage);
    }
  }
  if (!getshoot) NotificationMgr::Instance().PostNotification(Notifications::GrenadeDestory);
}

void Grenade::GetShoot() {
  if (getshoot || ended_) return;
  getshoot = true;
  // Marked as ended before the flight is stopped, so Land can no longer hurt the player.
  ended_ = true;
  eng::Tweens::Kill(transform());
  Blast();
  NotificationMgr::Instance().PostNotification(Notifications::GrenadeDestory);
}

void Grenade::MyDestroy(NotificationArgs*) {
  if (!isActiveAndEnabled()) return;
  // The level's end skips the blast and posts no GrenadeDestory.
  ended_ = true;
  Remove();
}

}  // namespace qb
