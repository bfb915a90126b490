/*
 * Fires an enemy's gun with bullets taken from a pool that belongs to this one weapon. InitWeapon
 * reads attack and fire rate for the enemy's level, makes an inactive bullet template and then
 * runs OnEnable, which registers the pool and listens for recycle and level-end notices.
 * EnemyNormalFire waits out readyTime and then shootTime before it launches at the target
 * ChooseTarget drew, while EnemyStrikeFire launches at once. Both forms of InstantiateEnemyBullet
 * take a copy, aim it, fill it in and call Launch last. Bullets go back through
 * EnemyBullet::Recycle, and destroying the weapon removes its pool.
 */
#include "game/opponents/EnemyWeapon.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/core/services/AudioMgr.h"
#include "game/opponents/Bullet.h"
#include "game/opponents/EnemyBullet.h"
#include "game/opponents/EnemyStats.h"
#include "game/player/PlayerController.h"
#include "game/profile/PlayerData.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace qb {

namespace {

// Shots the pool holds at least and at most: a bullet flies up to its
// lifetime, so a gun firing every fireSpeed seconds can have
// lifetime / fireSpeed of them out at once.
constexpr int kFewestBullets = 3;
constexpr int kMostBullets = 16;
constexpr const char* kLevelEnds[] = {Notifications::GameWin, Notifications::GameOver, Notifications::GameBack};

// Item `index` of a "," list, or its last item when the list is shorter.
std::string_view ListItem(std::string_view list, int index) {
  // For "10,20,30", index 1 skips "10" and returns "20", while index 5 runs out of commas and
  // returns "30". An empty list gives an empty item, which ParseItem then rejects.
  std::string_view item;
  int at = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    item = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (at == index || comma == std::string_view::npos) return item;
    start = comma + 1;
    ++at;
  }
}

// Spaces are trimmed first because from_chars does not skip them. The whole remaining text must be
// the number: "12x" returns false, although out already holds 12 by then. With no number at the
// front, out keeps its old value.
template <class T>
bool ParseItem(std::string_view text, T& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Levels count from 1 and rows from 0, so level 3 reads row 2. A level below 1 gives null, which
// callers must handle.
const Struct_Level* CurrentLevelRow() {
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  return level >= 1 ? Struct_Level::Row(static_cast<std::size_t>(level - 1)) : nullptr;
}

eng::Transform* SoldierTransform() {
  if (!GameMgr::HasInstance()) return nullptr;
  PlayerController* soldier = GameMgr::Instance()->player.get();
  return soldier ? soldier->transform() : nullptr;
}

}  // namespace

const std::string& EnemyWeapon::WeaponName() const {
  // Static, so the reference returned for a missing row stays valid after the call.
  static const std::string none;
  const Struct_EnemyWeapons* row = Struct_EnemyWeapons::Row(static_cast<std::size_t>(weaponID));
  const Struct_Weapons* gun = row ? Struct_Weapons::Row(row->weapon_id) : nullptr;
  return gun ? gun->weapon_name : none;
}

// Needs weaponID and enemylevel set beforehand. The fire rate has to be read before OnEnable runs
// at the end, because BulletsToMake sizes the pool from it.
void EnemyWeapon::InitWeapon() {
  Weapon::InitWeapon();
  const Struct_EnemyWeapons* row =
      weaponID >= 0 ? Struct_EnemyWeapons::Row(static_cast<std::size_t>(weaponID)) : nullptr;
  if (!row) {
    eng::Log::Error(std::string(Struct_EnemyWeapons::kFile) + ": no row " + std::to_string(weaponID) +
                    " for the enemy weapon (weaponID)");
  } else {
    // A negative level reads the first item of each list; a level past the end reads the last one.
    const int level = enemylevel < 0 ? 0 : enemylevel;
    if (!ParseItem(ListItem(row->attack, level), weaponAtkPower))
      eng::Log::Error(std::string(Struct_EnemyWeapons::kFile) + " row " + std::to_string(weaponID) +
                      ": attack \"" + row->attack + "\" has no number for enemy level " + std::to_string(level));
    if (!ParseItem(ListItem(row->fireSpeed, level), fireSpeed))
      eng::Log::Error(std::string(Struct_EnemyWeapons::kFile) + " row " + std::to_string(weaponID) +
                      ": fireSpeed \"" + row->fireSpeed + "\" has no number for enemy level " +
                      std::to_string(level));
    if (const Struct_Weapons* gun = Struct_Weapons::Row(row->weapon_id)) FireAudio = gun->FireAudio;
  }
  if (!bullet) {
    if (eng::GameObject* original = eng::Resources::Load<eng::GameObject>(Paths::EnemyBulletPath)) {
      // The weapon's own copy keys its pool and goes with the weapon.
      eng::GameObject* copy = eng::Instantiate(original, transform());
      // Kept inactive, so the template itself stays out of play and serves only as the source of
      // copies.
      copy->SetActive(false);
      bullet = copy;
    } else {
      eng::Log::Error(std::string("no enemy bullet template at ") + Paths::EnemyBulletPath);
    }
  }
  ResetAimTime();
  // If the weapon is inactive or disabled now, the set-up is left to the OnEnable that comes when
  // it is switched on.
  if (gameObject()->activeInHierarchy() && enabled()) OnEnable();
}

void EnemyWeapon::OnEnable() {
  // Added before its set-up, the weapon has no bullet yet: InitWeapon ends
  // by running this again.
  if (!bullet || listening_) return;
  // An id of 0 means no pool has been registered yet. The pool is made once, while the listeners
  // below are added again after each disabling.
  if (poolTemplateId_ == 0 && PoolManager::Instance()) {
    PoolManager::Instance()->RegisterNormalPool(bullet.get(), BulletsToMake(), true);
    poolTemplateId_ = bullet->instanceId();
  }
  const Struct_Level* level = CurrentLevelRow();
  // A search in the digits, not a comparison: 17, 170 and 217 all match, 71 does not. The result
  // decides which odds ChooseTarget uses.
  isRpgLevel = level && std::to_string(level->Push_a).find("17") != std::string::npos;
  listening_ = true;
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::RecycleBullet, {this, &EnemyWeapon::RecycleBullet},
                           eng::Lifetime::WhileEnabled);
  for (const char* name : kLevelEnds)
    bus.RegisterNotification(name, {this, &EnemyWeapon::OnLevelEnd}, eng::Lifetime::WhileEnabled);
}

// The registrations last only while the weapon is enabled, so the flag must fall with them or the
// next OnEnable would return early and leave the weapon deaf.
void EnemyWeapon::OnDisable() { listening_ = false; }

void EnemyWeapon::OnDestroy() {
  // A fallen enemy's body is cleared away mid-level; its bullets need not
  // wait for the level's end.
  if (poolTemplateId_ != 0 && PoolManager::HasInstance()) PoolManager::Instance()->RemovePool(poolTemplateId_);
}

int EnemyWeapon::BulletsToMake() const {
  const EnemyBullet* shot = bullet ? bullet->GetComponent<EnemyBullet>() : nullptr;
  // Without a lifetime or a positive fire rate there is nothing to divide, so the largest pool is
  // used.
  if (!shot || fireSpeed <= 0) return kMostBullets;
  // One is added as a spare. With a lifetime of 3 and a fireSpeed of 0.5 this gives 6 + 1 = 7; a
  // fireSpeed of 5 gives 2, raised to 3; a fireSpeed of 0.1 gives 31, cut to 16.
  const int inFlight = static_cast<int>(std::ceil(shot->lifeTime / fireSpeed)) + 1;
  return std::clamp(inFlight, kFewestBullets, kMostBullets);
}

// CheckPlayer calls this on each check without sight, so the countdown in EnemyNormalFire starts
// from the full value once the soldier is seen. Without a level row there is no delay.
void EnemyWeapon::ResetAimTime() {
  const Struct_Enemylevel* row =
      enemylevel >= 0 ? Struct_Enemylevel::Row(static_cast<std::size_t>(enemylevel)) : nullptr;
  readyTime = row ? row->readyTime : 0.0f;
}

eng::Transform* EnemyWeapon::ChooseTarget(eng::Transform* targetTrs) const {
  bool hit;
  if (isRpgLevel) {
    // Only rolls above 995 hit, about one in two hundred, and the level's Hit_rate plays no part.
    hit = eng::Random::Range(1, 1001) > 995;
  } else {
    const Struct_Level* level = CurrentLevelRow();
    const int rate = level ? static_cast<int>(level->Hit_rate) : 0;
    // With a rate of 30, a roll of 30 hits and a roll of 31 misses.
    hit = eng::Random::Range(0, 100) <= rate;
  }
  if (hit) return targetTrs;
  if (!GameMgr::HasInstance() || !GameMgr::Instance()->player) return targetTrs;
  const auto& misses = GameMgr::Instance()->player->randomTargets;
  // With no miss targets to choose from, the shot goes at the real target even though the roll was
  // a miss.
  if (misses.empty()) return targetTrs;
  const int pick = eng::Random::Range(0, 4);
  // The remainder keeps the pick inside a short list: pick 3 with two targets gives index 1.
  eng::Transform* miss = misses[static_cast<std::size_t>(pick) % misses.size()].get();
  // A lost miss target must not turn a miss into a hit: the shot then has
  // nothing to aim at and is not fired.
  return miss;
}

bool EnemyWeapon::EnemyNormalFire(eng::Transform* targetTrs, float bossDamage) {
  // Drawn anew on each call, so the roll that counts is the one made in the call that fires.
  eng::Transform* aim = ChooseTarget(targetTrs);
  // The call that brings the delay to zero or below still returns false. With 0.05 left and frames
  // of 0.02, three calls count down and the fourth may fire.
  if (readyTime > 0) {
    readyTime -= eng::Time::deltaTime();
    return false;
  }
  // A lost miss target leaves shootTime unchanged, so the next call can draw again without waiting
  // another interval.
  if (eng::Time::time() <= shootTime || !aim) return false;
  InstantiateEnemyBullet(aim, bossDamage);
  return true;
}

EnemyBullet* EnemyWeapon::TakeBullet() {
  if (!bullet || !PoolManager::Instance()) return nullptr;
  eng::GameObject* made = PoolManager::Instance()->Spawn(bullet.get());
  if (!made) return nullptr;
  EnemyBullet* shot = made->GetComponent<EnemyBullet>();
  if (!shot) {
    eng::Log::Error(std::string(Paths::EnemyBulletPath) + ": the enemy bullet has no EnemyBullet");
    // Handed back at once, since a copy without EnemyBullet has no Recycle of its own to return it
    // to the pool.
    PoolManager::Instance()->Recycle(bullet.get(), made);
    return nullptr;
  }
  return shot;
}

namespace {
// The position must be set before LookAt, because the direction is taken from where the bullet
// stands.
void Aim(EnemyBullet& shot, eng::Transform* muzzle, const glm::vec3& at) {
  eng::Transform* t = shot.transform();
  // Placed as a kinematic body so the move is a jump, not a push; then the
  // body is as the template made it.
  eng::Rigidbody* body = shot.GetComponent<eng::Rigidbody>();
  const bool kinematic = body && body->isKinematic();
  if (body) body->set_isKinematic(true);
  t->set_position(muzzle->position());
  // glm::quat takes w first, so this is the identity and clears the turn left from the copy's last
  // flight.
  t->set_rotation(glm::quat(1, 0, 0, 0));
  t->LookAt(at);
  if (body) body->set_isKinematic(kinematic);
}
}  // namespace

void EnemyWeapon::InstantiateEnemyBullet(eng::Transform* targetTrs, float bossDamage) {
  if (!targetTrs) return;
  EnemyBullet* shot = TakeBullet();
  if (!shot) return;
  eng::Transform* muzzle = firePos ? firePos.get() : transform();
  Aim(*shot, muzzle, targetTrs->position());
  shot->damage = bossDamage > 0 ? bossDamage : static_cast<float>(weaponAtkPower);
  shot->move = true;
  shot->target = targetTrs;
  eng::Transform* soldier = SoldierTransform();
  // Read after Aim has moved the bullet to the muzzle. EnemyBullet compares its offset from the
  // target with this direction: for a launch along (0, 0, 10), an offset of -1 in z gives -10 and
  // it flies on, while +1 gives 10 and counts as passed.
  shot->startDir = (soldier ? soldier->position() : targetTrs->position()) - shot->transform()->position();
  // Starts the flight clock and sets the flying flag, without which BulletUpdate does nothing; the
  // template passed here is how Recycle finds the pool again.
  shot->Launch(bullet.get());
  // Moved on only once a bullet has left, so an attempt that got no copy costs no waiting time.
  shootTime = static_cast<float>(eng::Time::time()) + fireSpeed;
  Fired();
}

void EnemyWeapon::Fired() {
  ++EnemyStats::Get().shotsFired;
  if (eng::ParticleSystem* flash = fireParticle.get()) flash->Play();
  if (AudioMgr* audio = AudioMgr::Instance(); audio && !FireAudio.empty()) audio->Play(FireAudio);
}

// Aims at a fixed point, so no target or startDir is set here, and the caller's speed replaces the
// bullet's own.
void EnemyWeapon::InstantiateEnemyBullet(const glm::vec3& targetPos, float speed, float damageDealt) {
  EnemyBullet* shot = TakeBullet();
  if (!shot) return;
  eng::Transform* muzzle = firePos ? firePos.get() : transform();
  Aim(*shot, muzzle, targetPos);
  shot->damage = damageDealt;
  shot->bulletSpeed = speed;
  shot->move = true;
  shot->Launch(bullet.get());
  shootTime = static_cast<float>(eng::Time::time()) + fireSpeed;
  Fired();
}

// Checks neither readyTime nor shootTime, but the launch sets shootTime, so normal fire has to
// wait one interval after a strike.
bool EnemyWeapon::EnemyStrikeFire(const glm::vec3& targetPos, float speed, float damageDealt) {
  InstantiateEnemyBullet(targetPos, speed, damageDealt);
  return true;
}

void EnemyWeapon::RecycleBullet(NotificationArgs* args) {
  // The first parameter must be the enemy bullet type and the second the bullet's object; notices
  // about other kinds are ignored.
  if (!args || args->Param<BulletType>(0) != BulletType::Enemy) return;
  eng::GameObject* copy = args->Param<eng::GameObject*>(1);
  if (!copy || !bullet) return;
  const GameObjectPool* pool = PoolManager::Instance() ? PoolManager::Instance()->GetPool(bullet.get()) : nullptr;
  if (!pool) return;
  // Only the pool that handed the bullet out takes it back.
  for (const auto& used : pool->usedPool) {
    if (used.get() != copy) continue;
    if (EnemyBullet* shot = copy->GetComponent<EnemyBullet>()) shot->Recycle();
    // Must leave the loop here: Recycle edits the used list being walked.
    return;
  }
}

int EnemyWeapon::BulletsInFlight() const {
  const GameObjectPool* pool =
      bullet && PoolManager::HasInstance() ? PoolManager::Instance()->GetPool(bullet.get()) : nullptr;
  if (!pool) return 0;
  int flying = 0;
  // Skips entries whose object is gone as well as inactive copies.
  for (const auto& used : pool->usedPool)
    if (used && used->activeSelf()) ++flying;
  return flying;
}

void EnemyWeapon::RecallBullets() {
  const GameObjectPool* pool =
      bullet && PoolManager::HasInstance() ? PoolManager::Instance()->GetPool(bullet.get()) : nullptr;
  if (!pool) return;
  // Each return edits the used list, so start over after every one.
  for (bool again = true; again;) {
    again = false;
    for (const auto& used : pool->usedPool) {
      EnemyBullet* shot = used ? used->GetComponent<EnemyBullet>() : nullptr;
      // Bullets that are not flying must be passed over: Recycle does nothing for them, so
      // counting one as returned would repeat the outer loop forever. Each pass lands one bullet,
      // so three in flight take four passes, the last finding none.
      if (!shot || !shot->Flying()) continue;
      shot->Recycle();
      again = true;
      break;
    }
  }
}

// Winning, losing and going back all end here, and the notice's arguments are not needed.
void EnemyWeapon::OnLevelEnd(NotificationArgs*) { RecallBullets(); }

}  // namespace qb
