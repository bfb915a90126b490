/*
 * Loads the soldier's weapon, passes the aim's hit on to it and decides when a fight stop is
 * cleared. The hit stored by GetAtkData is what AddCountAttack and KeepAttack fire at, so it has
 * to be current before they run. A stop adds its quota to enemyCount, thrown grenades raise it,
 * and kills and ended grenades lower it. Update posts NoEnemiesLeft once the count is used up and
 * no boss holds the stop.
 */
#include "game/player/PlayerAttack.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/player/PlayerAttackStats.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerPrefabs.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qb {

namespace {

GameMgr* Game() { return GameMgr::HasInstance() ? GameMgr::Instance() : nullptr; }

}  // namespace

// GameMgr's player comes first; the controller singleton is only the fallback. Callers must handle
// null.
PlayerController* CurrentPlayer() {
  GameMgr* game = Game();
  if (game && game->player) return game->player.get();
  return PlayerController::HasInstance() ? PlayerController::Instance() : nullptr;
}

void PlayerAttack::Start() {
  // A weapon loaded before Start, such as a trial one, is not replaced by the profile's.
  if (!loaded_) InitPlayerAttack(-1);
}

void PlayerAttack::OnEnable() {
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::StartBulletTime, {this, &PlayerAttack::OnStartBulletTime});
  bus.RegisterNotification(Notifications::EndBulletTime, {this, &PlayerAttack::OnEndBulletTime});
  bus.RegisterNotification(Notifications::EnemyDead, {this, &PlayerAttack::OnEnemyDead});
  bus.RegisterNotification(Notifications::ThrowGrenade, {this, &PlayerAttack::OnThrowGrenade});
  bus.RegisterNotification(Notifications::GrenadeDestory, {this, &PlayerAttack::OnGrenadeDestory});
}

// Registrations made in OnEnable carry no WhileEnabled lifetime, so each needs its counterpart
// here.
void PlayerAttack::OnDisable() {
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.UnRegisterNotification({this, &PlayerAttack::OnStartBulletTime});
  bus.UnRegisterNotification({this, &PlayerAttack::OnEndBulletTime});
  bus.UnRegisterNotification({this, &PlayerAttack::OnEnemyDead});
  bus.UnRegisterNotification({this, &PlayerAttack::OnThrowGrenade});
  bus.UnRegisterNotification({this, &PlayerAttack::OnGrenadeDestory});
}

// The profile carries a trial id only while the weapon loads. With weapon 2 owned and id 5 passed,
// NowWeaponId is 5 for the listeners of ChangeWeaponModel and WeaponLoaded and 2 again at the end,
// while chooseWeapon stays 5.
void PlayerAttack::InitPlayerAttack(int id) {
  loaded_ = true;
  if (curPlayerWeapon) {
    curPlayerWeapon->ReleaseShots();
    eng::Destroy(curPlayerWeapon->gameObject());
  }
  curPlayerWeapon = nullptr;
  PlayerData& profile = PlayerData::Instance();
  chooseWeapon = atkDebug ? testWeapon : profile.my_GameData.NowWeaponId;
  // Read before the trial id overwrites it, as this is the value put back at the end.
  const int owned = profile.my_GameData.NowWeaponId;
  GameMgr* game = Game();
  if (id != -1) {
    profile.my_GameData.NowWeaponId = id;
    chooseWeapon = id;
    NotificationMgr::Instance().PostNotification(Notifications::ChangeWeaponModel);
    if (game) game->modelWeaponID = id;
  }
  profile.SaveData();
  LoadPlayerWeapon();
  NotificationMgr::Instance().PostNotification(Notifications::WeaponLoaded);
  if (id != -1) {
    // A trial weapon is never kept.
    profile.my_GameData.NowWeaponId = owned;
    // The save before loading wrote the trial id, so the restored one has to be saved over it.
    profile.SaveData();
  }
}

void PlayerAttack::LoadPlayerWeapon() {
  const Struct_Weapons* row = chooseWeapon >= 0 ? Struct_Weapons::Row(static_cast<std::size_t>(chooseWeapon)) : nullptr;
  // An unknown id leaves curPlayerWeapon empty, which is why the methods using it test it first.
  if (!row) {
    eng::Log::Error("weapons.csv: no row " + std::to_string(chooseWeapon) + " to load as the soldier's weapon");
    return;
  }
  const std::string path = std::string(Paths::WeaponWithArmPath) + row->prefab_name;
  eng::GameObject* prefab = LoadPlayerPrefab(path);
  if (!prefab) {
    eng::Log::Error(path + ": 没有找到预制体");
    return;
  }
  eng::Transform* holder = weaponPos ? weaponPos.get() : transform();
  eng::GameObject* model = eng::Instantiate(prefab, holder);
  model->transform()->set_localPosition({row->spawnX, row->spawnY, row->spawnZ});
  PlayerWeapon* weapon = model->AddComponent<PlayerWeapon>();
  weapon->weaponID = chooseWeapon;
  if (GameMgr* game = Game()) game->weaponID = chooseWeapon;
  weapon->bulletShell = bulletShell;
  curPlayerWeapon = weapon;
  PlayerController* player = GetComponent<PlayerController>();
  if (player) player->SwitchView(false);
  weapon->ActiveRegist();
  weapon->InitWeapon();
  // Runs after InitWeapon, so the camera's shake is taken only when the weapon still has none.
  if (!weapon->cameraShake && player && player->playerCamera)
    weapon->cameraShake = player->playerCamera->gameObject()->GetComponent<CameraShake>();
}

void PlayerAttack::GetAtkData(const glm::vec3& pos, const glm::vec3& normal, eng::Transform* emenyTrs) {
  curEnemyPos = pos;
  curEnemyNormal = normal;
  curEnemyTrs = emenyTrs;
}

void PlayerAttack::LookToFireDir() {
  PlayerWeapon* weapon = curPlayerWeapon.get();
  // A zero vector gives no direction to look along.
  if (!weapon || glm::dot(atkDir, atkDir) <= 0) return;
  eng::Transform* t = weapon->transform();
  t->LookAt(t->position() + atkDir);
}

bool PlayerAttack::LookToEnemy(const glm::vec3& targetDir, float rotateSpeed) {
  PlayerWeapon* weapon = curPlayerWeapon.get();
  if (!weapon || glm::dot(targetDir, targetDir) <= 0) return false;
  eng::Transform* t = weapon->transform();
  const glm::vec3 from = t->forward();
  const glm::vec3 to = glm::normalize(targetDir);
  // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
  const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
  // Unscaled time keeps the turn at full speed in slow motion. At 2 radians per second, a 0.02 s
  // frame allows 0.04 radians, about 2.3 degrees.
  const float step = rotateSpeed * eng::Time::unscaledDeltaTime();
  glm::vec3 dir = to;
  if (angle > step && angle > 1e-6f) {
    // Turn by `step` along the great circle from `from` to `to`.
    glm::vec3 axis = glm::cross(from, to);
    // Opposite directions have a cross product near zero, which cannot be normalized. The weapon's
    // up axis is perpendicular to its forward and serves instead.
    if (glm::dot(axis, axis) < 1e-12f) axis = t->up();
    dir = glm::angleAxis(step, glm::normalize(axis)) * from;
  }
  t->LookAt(t->position() + dir);
  // Measured after the turn, so the frame that arrives already returns true.
  const float left = std::acos(std::clamp(glm::dot(glm::normalize(dir), to), -1.0f, 1.0f));
  return left < glm::radians(1.0f);
}

void PlayerAttack::AddCountAttack() {
  PlayerWeapon* weapon = curPlayerWeapon.get();
  if (!weapon || weapon->changeMgz) return;
  weapon->AddCountFire(curEnemyPos, curEnemyNormal, curEnemyTrs.get());
}

void PlayerAttack::KeepAttack() {
  PlayerWeapon* weapon = curPlayerWeapon.get();
  if (!weapon || weapon->changeMgz) return;
  weapon->KeepFire(curEnemyPos, curEnemyNormal, curEnemyTrs.get());
}

bool PlayerAttack::IsInViewportPoint(const eng::Transform* obj) {
  eng::Camera* camera = eng::Camera::main();
  if (!obj || !camera) return false;
  const glm::vec3 p = camera->WorldToViewportPoint(obj->position());
  // In front of the camera too: a point behind it projects into the
  // viewport mirrored, and is not on screen.
  return p.z > 0 && p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1;
}

void PlayerAttack::Update() {
  if (checkEnemy && enemyCount <= 0 && !bossHold_.Holds()) {
    enemyCount = 0;
    // Cleared before the post, so the stop counts once and a listener that opens the next stop
    // during the post keeps its own flag.
    checkEnemy = false;
    ++FightStats::Get().stopsCleared;
    NotificationMgr::Instance().PostNotification(Notifications::NoEnemiesLeft);
  }
}

// The stop's quota. Anything a previous stop left below zero (a grenade
// destroyed after its stop ended) is forgotten first, so every stop needs
// exactly its own quota, less the kills made on the way to it. Kills beyond
// this stop's quota wait for the next one.
void PlayerAttack::OnStartBulletTime(NotificationArgs* args) {
  if (enemyCount < 0) enemyCount = 0;
  const int quota = args ? args->Param<int>(0) : 0;
  // Quota 4 with 1 kill kept adds 3 to the count. Quota 3 with 5 kept adds 0 and leaves 2 for
  // later, and the next Update can clear the stop at once.
  const int banked = std::min(killsOnTheWay_, quota);
  killsOnTheWay_ -= banked;
  enemyCount += quota - banked;
  ++FightStats::Get().stopsReached;
  // A quota of 0 does not arm the check in Update.
  if (quota > 0) checkEnemy = true;
  GameMgr* game = Game();
  // Elsewhere the hold is emptied, so nothing from an earlier stop can block Update.
  if (game && game->isBossLevel()) bossHold_.Collect(transform()->position());
  else bossHold_.Clear();
}

void PlayerAttack::OnEndBulletTime(NotificationArgs*) {
  // A stop ended this way posts no NoEnemiesLeft from Update.
  checkEnemy = false;
  bossHold_.Clear();
}

// A kill this stop does not need (made while walking, or an enemy of the
// stop ahead shot from here) is kept for the next stop: dropped, that stop
// would wait for someone already dead and never end.
void PlayerAttack::OnEnemyDead(NotificationArgs*) {
  ++FightStats::Get().kills;
  // The count is tested as well as the flag: a boss can hold a stop open at zero, and a kill made
  // then is kept for later.
  if (checkEnemy && enemyCount > 0) --enemyCount;
  else ++killsOnTheWay_;
}

// A grenade in play counts like an enemy, so the stop stays open until OnGrenadeDestory takes it
// off again.
void PlayerAttack::OnThrowGrenade(NotificationArgs*) { ++enemyCount; }

// Never below zero: a grenade that ends after its stop is over cannot make
// the next stop unwinnable.
void PlayerAttack::OnGrenadeDestory(NotificationArgs*) {
  if (enemyCount > 0) --enemyCount;
}

}  // namespace qb
