/*
 * Describes the weapon, attack, bullet, camera and skill classes to the engine's type registry,
 * pairing text names with pointers to their fields and methods, and adds a "fight" section to the
 * engine's summary. The registry receives descriptions and the summary receives a callback. When
 * that callback runs, it reads the shared FightStats and walks the current world's PlayerBullet
 * objects, so its JSON shows the state at that moment and not at registration.
 */
#include "game/opponents/Enemy.h"
#include "game/player/Btn_Skill_LockAndKill.h"
#include "game/player/BulletCamera.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerAttackStats.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerSkill.h"
#include "game/player/PlayerWeapon.h"
#include "game/player/Weapon.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Summary.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {

// The text name and the member pointer are separate. Renaming a member without touching this
// function stops the build, while the registered name changes only when its string is edited, so
// anything that goes by the string has to be changed along with it.
void RegisterWeaponComponents() {
  auto& types = eng::TypeRegistry::Get();
  types.Register<Weapon>("Weapon")
      .Field("bullet", &Weapon::bullet)
      .Field("firePos", &Weapon::firePos)
      .Field("fireRange", &Weapon::fireRange)
      .Field("fireParticle", &Weapon::fireParticle)
      .Field("weaponAnimator", &Weapon::weaponAnimator)
      .Field("FireAudio", &Weapon::FireAudio)
      .Field("ChangeMgzAudio", &Weapon::ChangeMgzAudio)
      .Field("shootTime", &Weapon::shootTime)
      .Field("curBulletNmb", &Weapon::curBulletNmb)
      .Field("readyTime", &Weapon::readyTime)
      .Field("weaponID", &Weapon::weaponID);
  // Base<Weapon>() ties this type to the registration above, so fields held in Weapon, such as
  // fireRange and weaponID, are not listed a second time. UIAim reads fireRange through a
  // PlayerWeapon to set the length of its aiming ray.
  types.Register<PlayerWeapon>("PlayerWeapon")
      .Base<Weapon>()
      .Field("changeMgz", &PlayerWeapon::changeMgz)
      .Field("cameraShake", &PlayerWeapon::cameraShake)
      .Field("changeMgzTime", &PlayerWeapon::changeMgzTime)
      .Field("changeMgzName", &PlayerWeapon::changeMgzName)
      .Field("changeTime", &PlayerWeapon::changeTime)
      .Field("bulletShell", &PlayerWeapon::bulletShell)
      .Field("bulletShellPos", &PlayerWeapon::bulletShellPos)
      .Field("isReist", &PlayerWeapon::isReist)
      .Field("m_Dmg", &PlayerWeapon::m_Dmg)
      .Field("m_Speed", &PlayerWeapon::m_Speed)
      .Field("sendChangeMsg", &PlayerWeapon::sendChangeMsg)
      .Field("shootCount", &PlayerWeapon::shootCount)
      .Field("playFireParticle", &PlayerWeapon::playFireParticle)
      .Field("_deltaTime", &PlayerWeapon::_deltaTime)
      .Field("_timeAtLastFrame", &PlayerWeapon::_timeAtLastFrame);
  types.Register<BulletShell>("BulletShell")
      .Field("rig", &BulletShell::rig)
      .Field("poolTemplate", &BulletShell::poolTemplate)
      .Method("ShellDestroy", &BulletShell::ShellDestroy);
  // UIAim feeds this class while aiming: it writes atkDir from its ray, passes the hit point,
  // normal and transform to GetAtkData, and reads curPlayerWeapon for range and recoil data. It
  // treats a null curPlayerWeapon as a weapon that is not loaded yet.
  types.Register<PlayerAttack>("PlayerAttack")
      .Field("curPlayerWeapon", &PlayerAttack::curPlayerWeapon)
      .Field("weaponPos", &PlayerAttack::weaponPos)
      .Field("chooseWeapon", &PlayerAttack::chooseWeapon)
      .Field("atkDir", &PlayerAttack::atkDir)
      .Field("curEnemyPos", &PlayerAttack::curEnemyPos)
      .Field("curEnemyNormal", &PlayerAttack::curEnemyNormal)
      .Field("curEnemyTrs", &PlayerAttack::curEnemyTrs)
      .Field("atkDebug", &PlayerAttack::atkDebug)
      .Field("testWeapon", &PlayerAttack::testWeapon)
      .Field("bulletShell", &PlayerAttack::bulletShell)
      .Field("checkEnemy", &PlayerAttack::checkEnemy)
      .Field("enemyCount", &PlayerAttack::enemyCount);
  // The summary below finds these objects by type and asks them for Flying(), which needs no entry
  // here because it is called in C++ and not by name.
  types.Register<PlayerBullet>("PlayerBullet")
      .Base<Bullet>()
      .Field("targetPos", &PlayerBullet::targetPos)
      .Field("targetNormal", &PlayerBullet::targetNormal)
      .Field("targetTrs", &PlayerBullet::targetTrs)
      .Field("targetRig", &PlayerBullet::targetRig)
      .Field("lifeTime", &PlayerBullet::lifeTime);
  types.Register<BulletCamera>("BulletCamera")
      .Field("followTimeScale", &BulletCamera::followTimeScale)
      .Field("followPos", &BulletCamera::followPos)
      .Field("bulletCamera", &BulletCamera::bulletCamera)
      .Field("playerCamera", &BulletCamera::playerCamera)
      .Field("following", &BulletCamera::following)
      .Field("m_Switch", &BulletCamera::m_Switch);
  types.Register<CameraShake>("CameraShake")
      .Field("frameTime", &CameraShake::frameTime)
      .Field("isShake", &CameraShake::isShake)
      .Field("m_Camera", &CameraShake::m_Camera)
      .Field("oriPos", &CameraShake::oriPos);
  types.Register<PlayerSkill>("PlayerSkill")
      .Field("my_LockAndKill", &PlayerSkill::my_LockAndKill)
      .Field("my_isLockAndKill", &PlayerSkill::my_isLockAndKill);
  // LockEnemies is registered by name here, and UIAim also calls it directly when key S is pressed
  // in mouse mode, so a change to its signature has to suit both.
  types.Register<Skill_LockAndKill>("Skill_LockAndKill")
      .Field("index", &Skill_LockAndKill::index)
      .Field("my_LookSpeed", &Skill_LockAndKill::my_LookSpeed)
      .Field("my_TimeSpeed", &Skill_LockAndKill::my_TimeSpeed)
      .Field("my_SkillName", &Skill_LockAndKill::my_SkillName)
      .Field("endEnemyPos", &Skill_LockAndKill::endEnemyPos)
      .Field("my_Enemys", &Skill_LockAndKill::my_Enemys)
      .Method("LockEnemies", &Skill_LockAndKill::LockEnemies);
  types.Register<SkillBase>("SkillBase")
      .Field("my_SkillName", &SkillBase::my_SkillName)
      .Field("my_CDTime", &SkillBase::my_CDTime)
      .Field("my_CDImage", &SkillBase::my_CDImage)
      .Method("DoCoolDown", &SkillBase::DoCoolDown);
  types.Register<Skill_RestoresHP>("Skill_RestoresHP").Field("my_SkillName", &Skill_RestoresHP::my_SkillName);
  types.Register<Skill_Invincible>("Skill_Invincible").Field("my_SkillName", &Skill_Invincible::my_SkillName);
  types.Register<Btn_Skill_LockAndKill>("Btn_Skill_LockAndKill")
      .Field("btn_LockAndKill", &Btn_Skill_LockAndKill::btn_LockAndKill)
      .Field("skillAnim", &Btn_Skill_LockAndKill::skillAnim)
      .Field("img_CD", &Btn_Skill_LockAndKill::img_CD)
      .Field("text_CD", &Btn_Skill_LockAndKill::text_CD)
      .Method("OnClickBtnLockAndKill", &Btn_Skill_LockAndKill::OnClickBtnLockAndKill);

  // The lambda captures nothing, so it holds no reference into a world that may be gone by the
  // time the summary is asked for.
  eng::Summary::Add("fight", []() -> nlohmann::json {
    const FightStats& stats = FightStats::Get();
    nlohmann::json out;
    out["stopsReached"] = stats.stopsReached;
    out["stopsCleared"] = stats.stopsCleared;
    out["shots"] = stats.shots;
    out["rockets"] = stats.rockets;
    out["hits"] = stats.hits;
    out["headShots"] = stats.headShots;
    out["kills"] = stats.kills;
    out["grenadesShotDown"] = stats.grenadesShotDown;
    // Every player bullet the pools hold, and those of them in flight.
    int pooled = 0, flying = 0;
    // Without a current world there is nothing to search; both counts stay 0 and the two keys are
    // still written.
    if (eng::World::HasCurrent()) {
      for (const PlayerBullet* shot : eng::FindObjectsOfType<PlayerBullet>(true)) {
        // A bullet in flight counts in both totals: ten bullets with three flying give
        // bulletsInPools 10 and bulletsInFlight 3, so the idle ones are the difference, 7.
        ++pooled;
        if (shot->Flying()) ++flying;
      }
    }
    out["bulletsInPools"] = pooled;
    out["bulletsInFlight"] = flying;
    return out;
  });
}

}  // namespace qb
