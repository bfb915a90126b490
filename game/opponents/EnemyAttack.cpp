/*
 * Decides whether an enemy can see the soldier and passes the answer to its weapon and its
 * animator. LoadEnemyWeapon builds the weapon model from two tables, run by Start or by the first
 * CheckPlayer that finds it not yet done. CheckPlayer casts a ray from the eye to BodyPoint:
 * meeting the player sets the aim pose and asks the weapon to fire, anything else drops the pose
 * and restarts the weapon's aim delay. StrikeShoot is a separate path that tests range first and
 * fires at a fixed point. The registration at the end exposes this component, the weapon and the
 * projectile types by name.
 */
#include "game/opponents/EnemyAttack.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Paths.h"
#include "game/core/events/Tags.h"
#include "game/opponents/ActorBullet.h"
#include "game/opponents/ActorEnemy.h"
#include "game/opponents/Bullet.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyBullet.h"
#include "game/opponents/EnemyWeapon.h"
#include "game/opponents/Grenade.h"
#include "game/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

namespace qb {

namespace {

// Null while there is no game manager or it holds no player, so each caller tests the result
// before using it.
PlayerController* Soldier() {
  return GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr;
}

// Where the sight ray goes: the middle of the soldier's body collider, so
// the ray is not stopped by the ground at his feet; his position without one.
// The collider is looked up once per soldier, not every frame.
glm::vec3 BodyPoint(PlayerController& soldier) {
  static eng::Ref<PlayerController> knownSoldier;
  static eng::Ref<eng::Collider> knownBody;
  if (knownSoldier.get() != &soldier) {
    knownSoldier = &soldier;
    // Dropped before the search, so a new soldier without a "Playerbody" child falls back to his
    // position instead of keeping the previous soldier's collider.
    knownBody = nullptr;
    if (eng::Transform* body = soldier.transform()->Find("Playerbody"))
      knownBody = body->gameObject()->GetComponent<eng::Collider>();
  }
  // The centre is given in the collider's local space; TransformPoint turns it into the world
  // position the ray needs.
  if (eng::Collider* collider = knownBody.get()) return collider->transform()->TransformPoint(collider->center());
  return soldier.transform()->position();
}

}  // namespace

void EnemyAttack::Start() {
  if (!enemyAnimator) enemyAnimator = GetComponentInChildren<eng::Animator>();
  // Without an eye of its own the enemy looks out of its head.
  if (!eyeTrs)
    if (Enemy* enemy = GetComponent<Enemy>()) eyeTrs = enemy->enemyHead;
  LoadEnemyWeapon();
}

void EnemyAttack::LoadEnemyWeapon() {
  if (weaponLoaded_) return;
  // Set before the lookups, so a missing row or model is logged once and not again on each
  // CheckPlayer.
  weaponLoaded_ = true;
  const Struct_EnemyWeapons* row =
      weaponID >= 0 ? Struct_EnemyWeapons::Row(static_cast<std::size_t>(weaponID)) : nullptr;
  // Two steps lead to the model: weaponID picks the enemy weapon row, and that row's weapon_id
  // picks the gun row with the prefab name. A gap at either step ends in the same error.
  const Struct_Weapons* gun = row ? Struct_Weapons::Row(row->weapon_id) : nullptr;
  if (!gun) {
    eng::Log::Error(std::string(Struct_EnemyWeapons::kFile) + ": no weapon for enemy weapon " +
                    std::to_string(weaponID) + " (weapon_id)");
    return;
  }
  const std::string path = std::string(Paths::WeaponPath) + gun->prefab_name;
  eng::GameObject* original = eng::Resources::Load<eng::GameObject>(path);
  if (!original) {
    eng::Log::Error(std::string(Struct_Weapons::kFile) + ": no weapon model at " + path + " (prefab_name)");
    return;
  }
  eng::Transform* hand = weaponPos ? weaponPos.get() : transform();
  eng::GameObject* model = eng::Instantiate(original, hand);
  // The spawn offsets are relative to the hand, or to the enemy's root when no hand is set, so
  // they go into the local position.
  model->transform()->set_localPosition({row->spawnX, row->spawnY, row->spawnZ});
  EnemyWeapon* weapon = model->AddComponent<EnemyWeapon>();
  // Both values must be in place before InitWeapon, which finds its table row by weaponID and
  // picks attack and fire rate by enemylevel.
  weapon->weaponID = weaponID;
  weapon->enemylevel = enemylevel;
  curEnemyWeapon = weapon;
  weapon->InitWeapon();
}

EnemyWeapon* EnemyAttack::GetEnemyWeapon() const { return curEnemyWeapon.get(); }

void EnemyAttack::LookAtPlayer() {
  PlayerController* soldier = Soldier();
  if (!soldier) return;
  transform()->LookAt(soldier->transform()->position());
}

void EnemyAttack::CheckPlayer() {
  // Returns before touching anything, so the aim pose and the aim delay stay as they were while
  // firing is disallowed.
  if (!allowEnemyFire) return;
  if (!weaponLoaded_) LoadEnemyWeapon();
  // Turned before the eye position is read, so the ray starts from where the turn leaves an eye
  // attached to the enemy.
  if (look) LookAtPlayer();
  PlayerController* soldier = Soldier();
  EnemyWeapon* weapon = curEnemyWeapon.get();
  eng::Animator* animator = enemyAnimator.get();
  if (!soldier) return;
  const glm::vec3 origin = eyeTrs ? eyeTrs->position() : transform()->position();
  // Zero when the eye sits exactly on the body point. The dot test below then counts the soldier
  // as not seen, since a zero vector cannot be normalised.
  const glm::vec3 toward = BodyPoint(*soldier) - origin;
  // The soldier is met on the way to his body point or not at all, so the
  // ray stops a metre past it instead of crossing the whole map.
  const bool seen = glm::dot(toward, toward) > 0 &&
                    eng::Physics::Raycast(origin, glm::normalize(toward), atkHit, glm::length(toward) + 1.0f) &&
                    atkHit.collider &&
                    atkHit.collider->gameObject()->CompareTag(Tags::player);
  if (seen) {
    if (animator) animator->SetBool("isAim", true);
    // Zero tells the weapon to use its own attack power. A boss with bossDamage 50 passes 50; an
    // ordinary enemy with the same field passes 0.
    const float damage = isBoss && bossDamage > 0 ? bossDamage : 0.0f;
    // This transform becomes the bullet's target when the weapon rolls a hit, and EnemyBullet only
    // hurts when that object is named "Playerbody".
    eng::Transform* hitTrs = atkHit.collider->transform();
    // The weapon is asked on every check with the soldier in sight and keeps its own delays; the
    // trigger is set only when it reports a shot.
    if (weapon && weapon->EnemyNormalFire(hitTrs, damage) && animator) animator->SetTrigger("Atk");
    return;
  }
  if (animator) animator->SetBool("isAim", false);
  // One check without sight is enough to make the weapon wait out its whole aim delay again.
  if (weapon) weapon->ResetAimTime();
  readyToShoot = false;
}

void EnemyAttack::StrikeShoot() {
  PlayerController* soldier = Soldier();
  if (!soldier) return;
  const glm::vec3 at = soldier->transform()->position();
  distance = glm::distance(transform()->position(), at);
  const Struct_Enemylevel* row =
      enemylevel >= 0 ? Struct_Enemylevel::Row(static_cast<std::size_t>(enemylevel)) : nullptr;
  // The limit itself is out of range: with an atkRange of 20, a soldier at 20 is left alone and
  // one at 19.9 goes on to the sight test. Without a level row there is no strike.
  if (!row || distance >= row->atkRange) return;
  const glm::vec3 origin = eyeTrs ? eyeTrs->position() : transform()->position();
  const glm::vec3 toward = BodyPoint(*soldier) - origin;
  if (glm::dot(toward, toward) <= 0) return;
  if (!eng::Physics::Raycast(origin, glm::normalize(toward), atkHit, distance) || !atkHit.collider ||
      !atkHit.collider->gameObject()->CompareTag(Tags::player))
    return;
  eng::Animator* animator = enemyAnimator.get();
  if (animator) animator->SetBool("isAim", true);
  if (EnemyWeapon* weapon = curEnemyWeapon.get()) weapon->EnemyStrikeFire(at, 200.0f, 9999.0f);
  if (animator) animator->SetTrigger("Atk");
}

}  // namespace qb

namespace qb {

// Each string is separate from the member pointer beside it, so renaming a member in C++ does not
// change the name it is registered under.
void RegisterEnemyAttackComponents() {
  auto& registry = eng::TypeRegistry::Get();
  registry.Register<EnemyAttack>("EnemyAttack")
      .Field("isBoss", &EnemyAttack::isBoss)
      .Field("bossDamage", &EnemyAttack::bossDamage)
      .Field("weaponPos", &EnemyAttack::weaponPos)
      .Field("weaponID", &EnemyAttack::weaponID)
      .Field("curEnemyWeapon", &EnemyAttack::curEnemyWeapon)
      .Field("eyeTrs", &EnemyAttack::eyeTrs)
      .Field("enemylevel", &EnemyAttack::enemylevel)
      .Field("distance", &EnemyAttack::distance)
      .Field("enemyAnimator", &EnemyAttack::enemyAnimator)
      .Field("readyToShoot", &EnemyAttack::readyToShoot)
      .Field("look", &EnemyAttack::look)
      .Field("allowEnemyFire", &EnemyAttack::allowEnemyFire)
      .Method("InitWarnUI", &EnemyAttack::InitWarnUI)
      .Method("ResetWarnUI", &EnemyAttack::ResetWarnUI)
      .Method("EnemyReadyToShoot", &EnemyAttack::EnemyReadyToShoot)
      .Method("HideWarnUI", &EnemyAttack::HideWarnUI);
  registry.Register<EnemyWeapon>("EnemyWeapon")
      .Base<Weapon>()
      .Field("weaponAtkPower", &EnemyWeapon::weaponAtkPower)
      .Field("enemylevel", &EnemyWeapon::enemylevel)
      .Field("fireSpeed", &EnemyWeapon::fireSpeed)
      .Field("isRpgLevel", &EnemyWeapon::isRpgLevel);
  registry.Register<Bullet>("Bullet")
      .Field("bulletSpeed", &Bullet::bulletSpeed)
      .Field("bulletExploRange", &Bullet::bulletExploRange)
      .Field("bulletGravity", &Bullet::bulletGravity)
      .Field("move", &Bullet::move)
      .Field("needCamera", &Bullet::needCamera)
      .Field("damage", &Bullet::damage);
  // Only the fields EnemyBullet adds are listed; speed, damage and the rest are registered once,
  // under Bullet.
  registry.Register<EnemyBullet>("EnemyBullet")
      .Base<Bullet>()
      .Field("target", &EnemyBullet::target)
      .Field("startDir", &EnemyBullet::startDir)
      .Field("lifeTime", &EnemyBullet::lifeTime);
  registry.Register<Grenade>("Grenade")
      .Field("rotateAgl", &Grenade::rotateAgl)
      .Field("eff_Boom", &Grenade::eff_Boom)
      .Field("eff_bodyLight", &Grenade::eff_bodyLight)
      .Field("body", &Grenade::body)
      .Field("rotate", &Grenade::rotate)
      .Field("getshoot", &Grenade::getshoot);
  registry.Register<ActorBullet>("ActorBullet")
      .Field("targetEnemy", &ActorBullet::targetEnemy)
      .Field("target", &ActorBullet::target)
      .Field("time", &ActorBullet::time)
      .Field("force", &ActorBullet::force)
      .Field("hitRig", &ActorBullet::hitRig);
}

}  // namespace qb
