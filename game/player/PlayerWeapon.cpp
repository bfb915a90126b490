/*
 * Runs the gun in the soldier's hands from its table row to an empty magazine and back. InitWeapon
 * reads the row and the upgrades, then builds the pools that shots draw on. AddCountFire and
 * KeepFire pick the kind of fire by weapon name; a shot takes a round, launches a pooled
 * projectile and sets shootTime for the next. The round that empties the magazine sets changeMgz
 * and the CHANGEMGZ flag, and ChanegeMagazine counts the reload down, refills and clears both.
 * Shot spacing and reloads run on real time, so slow motion doesn't stretch them.
 */
#include "game/player/PlayerWeapon.h"

#include "game/config/Tables.h"
#include "game/config/WeaponUpData.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/core/events/Tags.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/services/StateTool.h"
#include "game/opponents/Bullet.h"
#include "game/opponents/Rocket.h"
#include "game/player/BulletCamera.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerAttackStats.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerPrefabs.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"
#include "game/rewards/TaskCenter.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace qb {

namespace {

// Bullets and cases made ready with the weapon: a burst's bullets reach
// their targets in a tenth of a second, but the M249's 15 a second at a far
// wall or the sky fly on for a while, and cases fall for about a second.
// Counted from whole levels played by the bot: fewer made the pools grow in
// the middle of fights.
constexpr int kBulletCopies = 40;
// At 15 shots a second and 0.3 s a case, about 5 are out at normal speed. Slow motion raises that,
// since a case lives on game time while firing runs on real time.
constexpr int kShellCopies = 32;
// Rockets in flight or blowing up at once: one a reload, each back 1.2 s after its blast.
constexpr int kRocketCopies = 4;

// Animator parameter and sound names, made once so firing builds no text.
const std::string kFire = "Fire";
const std::string kChangeMgz = "ChangeMgz";
const std::string kLoadSpeed = "LoadSpeed";
const std::string kAimUp = "AimUp";
const std::string kAimDown = "AimDown";
const std::string kReloadSound = "Glock-road";
const std::string kRpgSound = "RPG";
// IsRpg and IsM249 compare these with weapon_name from the table, so a new name there changes how
// the gun fires.
const std::string kRpg = "RPG";
const std::string kM249 = "M249";

// Looked up at each call, not kept. Null without a player or his status, and the two helpers below
// then do nothing.
int* PlayerStateWord() {
  PlayerController* player = CurrentPlayer();
  PlayerStatusInfo* status = player ? player->my_StatusInfo.get() : nullptr;
  return status ? &status->playerState : nullptr;
}

void AddPlayerState(int flag) {
  if (int* state = PlayerStateWord()) StateTool::AddState(*state, flag);
}

void RemovePlayerState(int flag) {
  if (int* state = PlayerStateWord()) StateTool::RemoveState(*state, flag);
}

void PlaySound(const std::string& name) {
  if (AudioMgr* audio = AudioMgr::Instance(); audio && !name.empty()) audio->Play(name);
}

bool IsEnemyTag(const eng::Transform* trs) {
  const eng::GameObject* go = trs->gameObject();
  return go->CompareTag(Tags::enemyHead) || go->CompareTag(Tags::enemyBody) || go->CompareTag(Tags::enemy);
}

// Matching is exact: "vertical" in lower case is logged and gives no shake.
ShakeType ParseShakeType(const std::string& name, int weaponId) {
  if (name == "NONE") return ShakeType::NONE;
  if (name == "HORIZONTAL") return ShakeType::HORIZONTAL;
  if (name == "VERTICAL") return ShakeType::VERTICAL;
  if (name == "ALL") return ShakeType::ALL;
  eng::Log::Error("weapons.csv row " + std::to_string(weaponId) + " shakeType: \"" + name +
                  "\" is not a shake type; no shake");
  return ShakeType::NONE;
}

}  // namespace

void PlayerWeapon::Awake() {}

// Kept apart from OnEnable's registrations because this one outlives a disable and ends only in
// OnDestroy. isReist stops a second call from registering the handler twice.
void PlayerWeapon::ActiveRegist() {
  if (isReist) return;
  NotificationMgr::Instance().RegisterNotification(Notifications::GameStart, {this, &PlayerWeapon::InitBulletNumb});
  isReist = true;
}

void PlayerWeapon::OnEnable() {
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::AddShootCount, {this, &PlayerWeapon::AddShootCount});
  bus.RegisterNotification(Notifications::RecycleBullet, {this, &PlayerWeapon::RecycleBullet});
  bus.RegisterNotification(Notifications::Start_Skill_LockAndKill, {this, &PlayerWeapon::Start_Skill_LockAndKill});
  bus.RegisterNotification(Notifications::End_Skill_LockAndKill, {this, &PlayerWeapon::End_Skill_LockAndKill});
  // Restarts the clock, so the first Update doesn't step the flash by all the time the weapon was
  // disabled.
  _timeAtLastFrame = static_cast<float>(eng::Time::realtimeSinceStartup());
}

void PlayerWeapon::OnDisable() {
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.UnRegisterNotification({this, &PlayerWeapon::AddShootCount});
  bus.UnRegisterNotification({this, &PlayerWeapon::RecycleBullet});
  bus.UnRegisterNotification({this, &PlayerWeapon::Start_Skill_LockAndKill});
  bus.UnRegisterNotification({this, &PlayerWeapon::End_Skill_LockAndKill});
}

void PlayerWeapon::OnDestroy() {
  if (isReist) NotificationMgr::Instance().UnRegisterNotification({this, &PlayerWeapon::InitBulletNumb});
  isReist = false;
  ReleaseShots();
}

namespace {
// The weapon's own inactive copy of a shot's template, with a pool of
// `copies` made for it; null, logged, without the template. ReleaseShots
// takes both back.
eng::GameObject* MakeShotTemplate(const char* path, int copies) {
  eng::GameObject* prefab = LoadPlayerPrefab(path);
  if (!prefab) {
    eng::Log::Error(std::string(path) + ": 没有找到预制体");
    return nullptr;
  }
  // A copy of its own, not the shared prefab: pools are removed by the template's instanceId, so
  // ReleaseShots can drop this weapon's pool alone.
  eng::GameObject* shot = eng::Instantiate(prefab);
  shot->SetActive(false);
  if (PoolManager* pools = PoolManager::Instance()) pools->RegisterNormalPool(shot, copies, true);
  return shot;
}
}  // namespace

void PlayerWeapon::ReleaseShots() {
  // The armoury puts a new gun in the soldier's hands at every turn of its
  // carousel; each would leave its pool of bullets behind.
  PoolManager* pools = PoolManager::HasInstance() ? PoolManager::Instance() : nullptr;
  for (eng::Ref<eng::GameObject>* shot : {&bullet, &rocket}) {
    if (!*shot) continue;
    // The pool goes first, while the template still exists to give its id. The reset below lets a
    // second run, such as OnDestroy's after a caller's, find nothing to do.
    if (pools) pools->RemovePool((*shot)->instanceId());
    eng::Destroy(shot->get());
    shot->reset();
  }
}

// Works before InitWeapon has set configData, by looking the row up from weaponID. The fallback is
// static because a reference is returned, and a local string would be gone by then.
const std::string& PlayerWeapon::WeaponName() const {
  static const std::string none;
  if (configData) return configData->weapon_name;
  const Struct_Weapons* row = weaponID >= 0 ? Struct_Weapons::Row(static_cast<std::size_t>(weaponID)) : nullptr;
  return row ? row->weapon_name : none;
}

bool PlayerWeapon::IsRpg() const { return WeaponName() == kRpg; }
bool PlayerWeapon::IsM249() const { return WeaponName() == kM249; }

// The order matters. The Load steps read configData unchecked, so a missing row has to return
// before them, and changeMgzName must be set before GetChangeMgzTime searches for that clip.
void PlayerWeapon::InitWeapon() {
  Weapon::InitWeapon();
  flash_.clear();
  if (fireParticle) flash_ = fireParticle->GetComponentsInChildren<eng::ParticleSystem>(true);
  bulletShellPos = transform()->FindDeep("bulletShellPos");
  configData = weaponID >= 0 ? Struct_Weapons::Row(static_cast<std::size_t>(weaponID)) : nullptr;
  changeMgz = false;
  sendChangeMsg = false;
  if (!configData) {
    eng::Log::Error("weapons.csv: no row " + std::to_string(weaponID) + " for the loaded weapon");
    return;
  }
  FireAudio = configData->FireAudio;
  GetWeaponData(*configData, weaponID);
  // The weapon's own clips ignore slow motion.
  if (weaponAnimator) weaponAnimator->updateMode = eng::AnimatorUpdateMode::UnscaledTime;
  LoadAimUIData();
  LoadCameraShakeData();
  LoadWeaponData();
  bullet = MakeShotTemplate(Paths::PlayerBulletPath, kBulletCopies);
  // A launcher's rockets are made with the weapon; a shot only launches one.
  if (IsRpg() && !rocket) rocket = MakeShotTemplate(Paths::RocketPath, kRocketCopies);
  if (bulletShell) {
    // Every copy comes with its thrower, so a case thrown in a fight adds nothing.
    if (!bulletShell->GetComponent<BulletShell>()) bulletShell->AddComponent<BulletShell>();
    if (PoolManager* pools = PoolManager::Instance()) pools->RegisterNormalPool(bulletShell.get(), kShellCopies, true);
  }
  changeMgzName = configData->ChangeMgzName;
  GetChangeMgzTime();
}

// Damage is attack plus the damage level's key times upgrades: attack 30, key 4 and upgrades 2
// give 38. m_Speed is built the same way on a base of 1, and an upgrade row that isn't found
// counts as key 0.
void PlayerWeapon::GetWeaponData(const Struct_Weapons& data, int id) {
  const WeaponData levels = PlayerData::Instance().GetWeaponById(id);
  WeaponUpData& up = WeaponUpData::Instance();
  // The grouping is made at start-up; a level built without it (tools,
  // tests) groups the loaded rows here.
  if (up.weaponList.empty() && Struct_upgradeconfig::Count() > 0) up.ResolveTable();
  const int mode = static_cast<int>(data.Firearm_model);
  dmgData = up.GetData(mode, 1, levels.Dmg);
  recoilData = up.GetData(mode, 2, levels.Recoil);
  speedData = up.GetData(mode, 3, levels.Speed);
  m_Dmg = data.attack + (dmgData ? dmgData->key : 0) * data.upgrades;
  m_Speed = (speedData ? speedData->key : 0) * data.upgrades + 1;
}

void PlayerWeapon::LoadAimUIData() {
  aimUIData.aimBaseSize = configData->aimBaseSize;
  aimUIData.disperseSpeed = configData->disperseSpeed;
  aimUIData.recoverSpeed = configData->recoverSpeed;
  aimUIData.recoil = configData->recoil;
  aimUIData.recoilAngle = configData->recoilAngle;
  aimUIData.isRecoilBack = static_cast<std::int32_t>(configData->isRecoilBack);
  aimUIData.recoilBackVertical = configData->recoilBackVertical;
}

void PlayerWeapon::LoadCameraShakeData() {
  shakeData.shakeType = ParseShakeType(configData->shakeType, weaponID);
  shakeData.Range = configData->shakeRange;
  shakeData.Time = configData->shakeTime;
  shakeData.Freq = configData->shakeFreq;
}

void PlayerWeapon::LoadWeaponData() {
  fireRange = configData->fireRange;
  curBulletNmb = configData->maxBulletNmb;
  ResetReady();
}

void PlayerWeapon::ResetReady() { readyTime = configData ? configData->maxReadyTime : 0; }

// The reload lasts as long as the clip named changeMgzName. Without an animator or such a clip
// changeMgzTime stays 0; if several clips share the name, the last one counts.
void PlayerWeapon::GetChangeMgzTime() {
  changeMgzTime = 0;
  if (!weaponAnimator) return;
  for (const auto& clip : weaponAnimator->animationClips())
    if (clip && clip->name == changeMgzName) changeMgzTime = changeTime = clip->length;
}

void PlayerWeapon::InitBulletNumb(NotificationArgs*) {
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::InitMgz, curBulletNmb);
}

// Fills a burst only when the last one is used up, so a message in mid-burst adds no shots.
void PlayerWeapon::AddShootCount(NotificationArgs*) {
  if (shootCount <= 0 && configData) shootCount = static_cast<std::int32_t>(configData->b_count);
}

// Argument 0 is the bullet's type and 1 the object. The template goes along with it because it
// tells the pool manager which pool takes the object back.
void PlayerWeapon::RecycleBullet(NotificationArgs* args) {
  if (!args || args->Param<BulletType>(0) != BulletType::Player) return;
  eng::GameObject* object = args->Param<eng::GameObject*>(1);
  if (!object || !bullet) return;
  if (PoolManager* pools = PoolManager::Instance()) pools->Recycle(bullet.get(), object);
}

void PlayerWeapon::Start_Skill_LockAndKill(NotificationArgs*) {
  if (!weaponAnimator) return;
  weaponAnimator->SetBool(kAimUp, true);
  weaponAnimator->SetBool(kAimDown, false);
}

void PlayerWeapon::End_Skill_LockAndKill(NotificationArgs*) {
  if (!weaponAnimator) return;
  weaponAnimator->speed = 1;
  // Back from the raised aim of the skill; left up, the gun would stay
  // raised through every later fight.
  weaponAnimator->SetBool(kAimUp, false);
  weaponAnimator->SetBool(kAimDown, true);
}

// The M249 does nothing here: it fires from KeepFire, which in turn ignores every other weapon.
void PlayerWeapon::AddCountFire(const glm::vec3& targetPos, const glm::vec3& targetNormal, eng::Transform* targetTrs) {
  if (IsRpg()) RpgFire();
  else if (!IsM249()) CountFire(targetPos, targetNormal, targetTrs);
}

// A burst of 3 takes three calls that fire, spaced by shootTime; the next call finds 0 and drops
// the flag. The count is tested before the clock, so dropping it needs no wait.
void PlayerWeapon::CountFire(const glm::vec3& targetPos, const glm::vec3& targetNormal, eng::Transform* targetTrs) {
  if (shootCount <= 0) {
    shootCount = 0;
    RemovePlayerState(PlayerState::ADD_COUNT_ATTACK);
    return;
  }
  if (eng::Time::realtimeSinceStartup() < shootTime) return;
  --shootCount;
  FireOne(targetPos, targetNormal, targetTrs);
}

void PlayerWeapon::KeepFire(const glm::vec3& targetPos, const glm::vec3& targetNormal, eng::Transform* targetTrs) {
  if (!IsM249()) return;
  if (eng::Time::realtimeSinceStartup() < shootTime) return;
  FireOne(targetPos, targetNormal, targetTrs);
}

void PlayerWeapon::FireOne(const glm::vec3& targetPos, const glm::vec3& targetNormal, eng::Transform* targetTrs) {
  if (curBulletNmb > 0) --curBulletNmb;
  // The last round still flies. The reload is flagged here, but its animation trigger waits for
  // StartReload below, after the shot's own Fire trigger.
  if (curBulletNmb == 0) {
    changeMgz = true;
    AddPlayerState(PlayerState::CHANGEMGZ);
    PlaySound(kReloadSound);
    RemovePlayerState(PlayerState::ADD_COUNT_ATTACK);
  }
  PlayerBullet* shot = InstantiateBullet(targetPos, targetNormal, targetTrs, false);
  PlayFireEff(false);
  if (changeMgz) StartReload();
  GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : nullptr;
  // Outside boss levels, a shot at the last enemy gets the bullet camera and a damage of 99999.
  // Both fields are set after InstantiateBullet, which overwrites them on the reused bullet.
  if (shot && game && !game->isBossLevel() && targetTrs && IsEnemyTag(targetTrs) && game->enemyCount == 1) {
    shot->needCamera = true;
    shot->damage = 99999;
    if (BulletCamera* follow = BulletCamera::Instance()) follow->StartFollow(shot->transform());
  }
  NotificationMgr::Instance().PostNotification(Notifications::GetWeaponFire);
  // fireSpeed is a wait in seconds, not a rate: a shot at 12.0 with fireSpeed 0.1 holds the next
  // until 12.1.
  shootTime = static_cast<float>(eng::Time::realtimeSinceStartup()) + (configData ? configData->fireSpeed : 0);
}

void PlayerWeapon::StartReload() {
  if (!weaponAnimator) return;
  weaponAnimator->SetFloat(kLoadSpeed, m_Speed);
  weaponAnimator->SetTrigger(kChangeMgz);
}

// One release gives one rocket whatever b_count says, so the burst count is dropped. If no rocket
// can be spawned, the round, the sound and the shake are still spent.
void PlayerWeapon::RpgFire() {
  shootCount = 0;
  if (curBulletNmb > 0) --curBulletNmb;
  if (curBulletNmb == 0) {
    changeMgz = true;
    AddPlayerState(PlayerState::CHANGEMGZ);
    RemovePlayerState(PlayerState::ADD_COUNT_ATTACK);
  }
  PoolManager* pools = PoolManager::Instance();
  if (eng::GameObject* made = rocket && pools ? pools->Spawn(rocket.get()) : nullptr) {
    eng::Transform* muzzle = firePos ? firePos.get() : transform();
    if (Rocket* shot = made->GetComponent<Rocket>()) shot->Launch(rocket.get(), muzzle->position(), muzzle->rotation());
    ++FightStats::Get().rockets;
  }
  PlaySound(kRpgSound);
  if (cameraShake) cameraShake->OpenShake(shakeData);
  if (weaponAnimator) weaponAnimator->SetTrigger(kFire);
  // Needed with rounds left too: RpgFire launches at every call, so a flag left set would send a
  // rocket each frame.
  RemovePlayerState(PlayerState::ADD_COUNT_ATTACK);
  if (changeMgz) StartReload();
  NotificationMgr::Instance().PostNotification(Notifications::GetWeaponFire);
  shootTime = static_cast<float>(eng::Time::realtimeSinceStartup()) + (configData ? configData->fireSpeed : 0);
}

// Skill shots leave curBulletNmb and shootTime alone and post no GetWeaponFire, so the caller sets
// their pace.
void PlayerWeapon::Skill_LockAndKill_Fire(const glm::vec3& enemyPos, const glm::vec3& enemyNormal,
                                          eng::Transform* enemyTrs) {
  PlayFireEff(true);
  InstantiateBullet(enemyPos, enemyNormal, enemyTrs, true);
}

PlayerBullet* PlayerWeapon::InstantiateBullet(const glm::vec3& enemyPos, const glm::vec3& enemyNormal,
                                              eng::Transform* enemyTrs, bool isLockAndKill) {
  TaskCenter::FinishTask(TaskName::UseBulletCount, 1);
  PoolManager* pools = PoolManager::Instance();
  if (!bullet || !pools) return nullptr;
  eng::GameObject* object = pools->Spawn(bullet.get());
  PlayerBullet* shot = object ? object->GetComponent<PlayerBullet>() : nullptr;
  if (!shot) return nullptr;
  eng::Transform* t = object->transform();
  t->SetParent(nullptr);
  eng::Transform* muzzle = firePos ? firePos.get() : transform();
  t->set_position(muzzle->position());
  t->set_rotation(glm::quat(1, 0, 0, 0));
  // A target of exactly zero stands for no target, and the bullet then takes the weapon's own
  // rotation. LookAt has to follow set_position, since it aims from where the bullet stands.
  if (enemyPos != glm::vec3(0.0f)) t->LookAt(enemyPos);
  else t->set_rotation(transform()->rotation());
  shot->bulletSpeed = configData ? configData->bulletSpeed : 0;
  shot->bulletExploRange = configData ? configData->bulletExploRange : 0;
  shot->bulletGravity = configData ? configData->bulletGravity : 0;
  shot->damage = isLockAndKill ? 99999.0f : (m_Dmg > 0 ? m_Dmg : (configData ? configData->attack : 0));
  // A reused bullet may still carry true from a last-enemy shot in FireOne.
  shot->needCamera = false;
  shot->Launch(enemyPos, enemyNormal, enemyTrs, bullet.get());
  ++FightStats::Get().shots;
  return shot;
}

void PlayerWeapon::PlayFireEff(bool isSkill) {
  // Only asks for the flash; the next Update replays it and clears the request.
  playFireParticle = true;
  PlaySound(FireAudio);
  if (cameraShake) cameraShake->OpenShake(shakeData);
  if (!isSkill && weaponAnimator) weaponAnimator->SetTrigger(kFire);
  if (bulletShellPos) ThrowBulletShell();
}

void PlayerWeapon::ThrowBulletShell() {
  if (!bulletShell) return;
  PoolManager* pools = PoolManager::Instance();
  eng::GameObject* shell = pools ? pools->Spawn(bulletShell.get()) : nullptr;
  if (!shell) return;
  eng::Transform* t = shell->transform();
  t->SetParent(nullptr);
  t->set_position(bulletShellPos->position());
  t->set_rotation(bulletShellPos->rotation());
  BulletShell* thrown = shell->GetComponent<BulletShell>();
  if (!thrown) thrown = shell->AddComponent<BulletShell>();
  thrown->poolTemplate = bulletShell;
  // Comes last because it starts the timer for ShellDestroy, which needs poolTemplate to return
  // the case.
  thrown->Throw(bulletShellPos->right());
}

// SetMagazine goes out on the first call of a reload only, with its length. A 2 s clip at 50
// frames a second then takes about 100 calls. The last one refills the magazine and rearms both
// changeTime and sendChangeMsg; without that the next reload would end at once and unannounced.
bool PlayerWeapon::ChanegeMagazine() {
  if (!sendChangeMsg) {
    NotificationMgr::Instance().PostNotificationWithArgs(Notifications::SetMagazine, changeMgzTime);
    sendChangeMsg = true;
  }
  changeTime -= eng::Time::unscaledDeltaTime();
  if (changeTime > 0) return false;
  changeMgz = false;
  changeTime = changeMgzTime;
  curBulletNmb = configData ? configData->maxBulletNmb : 0;
  RemovePlayerState(PlayerState::CHANGEMGZ);
  sendChangeMsg = false;
  return true;
}

void PlayerWeapon::Update() {
  const float now = static_cast<float>(eng::Time::realtimeSinceStartup());
  _deltaTime = now - _timeAtLastFrame;
  _timeAtLastFrame = now;
  if (playFireParticle && !IsRpg()) {
    // Restarted and stepped on real time so the flash shows in slow motion too.
    for (eng::ParticleSystem* system : flash_) {
      if (!system->alive()) continue;
      system->Simulate(_deltaTime, false, true);
      system->Play(false);
    }
  }
  playFireParticle = false;
  // Shots left in a burst don't survive a reload: a burst of 3 begun with 1 round fires once, and
  // the other 2 are dropped here.
  if (changeMgz) shootCount = 0;
}

void BulletShell::Start() {
  if (!rig) rig = GetComponent<eng::Rigidbody>();
}

void BulletShell::Throw(const glm::vec3& dir) {
  // A case fresh from the pool can be thrown before its Start has run, so the body is looked up
  // here too.
  if (!rig) rig = GetComponent<eng::Rigidbody>();
  // Set outright, not added, so speed left from the copy's last throw doesn't count.
  if (rig) rig->set_velocity(dir * 20.0f);
  Invoke("ShellDestroy", 0.3f);
}

void BulletShell::ShellDestroy() {
  static const std::string kRecoil = "Recoil1";
  PlaySound(kRecoil);
  PoolManager* pools = PoolManager::Instance();
  // Without a pool or a template to go back to, the case is destroyed and doesn't stay in the
  // scene.
  if (pools && poolTemplate) pools->Recycle(poolTemplate.get(), gameObject());
  else eng::Destroy(gameObject());
}

}  // namespace qb
