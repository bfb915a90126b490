#pragma once

#include "game/player/CameraShake.h"
#include "game/player/Weapon.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Rigidbody;
}

namespace qb {

class NotificationArgs;
class PlayerBullet;
struct Struct_Weapons;
struct Struct_upgradeconfig;

// The crosshair's numbers, copied from the weapon row; the aim reads them
// from the loaded weapon when WeaponLoaded arrives.
struct WeaponAimUIData {
  float aimBaseSize = 0;
  float disperseSpeed = 0;
  float recoverSpeed = 0;
  float recoil = 0;
  float recoilAngle = 0;
  std::int32_t isRecoilBack = 0;
  float recoilBackVertical = 0;

  static void CopyTo(const WeaponAimUIData& from, WeaponAimUIData& to) { to = from; }
};

// The soldier's loaded weapon: damage with upgrades, bursts, the "M249"'s
// continuous fire, the "RPG"'s rockets, the magazine and its reload, flash,
// cases and camera shake. Added by PlayerAttack to the first-person model
// under the weapon holder; lives until the next weapon replaces it.
class PlayerWeapon : public Weapon {
 public:
  ShakeVaule shakeData;
  bool changeMgz = false;
  WeaponAimUIData aimUIData;
  eng::Ref<CameraShake> cameraShake;
  float changeMgzTime = 0;
  std::string changeMgzName;
  float changeTime = 0;
  const Struct_Weapons* configData = nullptr;
  eng::Ref<eng::GameObject> bulletShell;
  eng::Ref<eng::GameObject> rocket;  // the template of the "RPG"'s rocket pool
  eng::Ref<eng::Transform> bulletShellPos;
  bool isReist = false;
  float m_Dmg = 0;
  float m_Speed = 1;
  bool sendChangeMsg = false;
  std::int32_t shootCount = 0;
  bool playFireParticle = false;
  float _deltaTime = 0;
  float _timeAtLastFrame = 0;
  const Struct_upgradeconfig* dmgData = nullptr;
  const Struct_upgradeconfig* recoilData = nullptr;
  const Struct_upgradeconfig* speedData = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Destroys the weapon's bullet and rocket templates with their pools. Run
  // by its end, and by whoever takes the weapon away: a weapon that never
  // woke (the soldier's hands stay hidden at home, where the armoury swaps
  // guns) has no end of its own to run it.
  void ReleaseShots();
  void Update() override;

  // Registers the GameStart handler once for the weapon's lifetime.
  void ActiveRegist();
  void InitWeapon() override;
  void GetWeaponData(const Struct_Weapons& data, int id);
  void LoadAimUIData();
  void LoadCameraShakeData();
  void LoadWeaponData();
  void GetChangeMgzTime();
  void SetWeaponData(const Struct_Weapons* data) { configData = data; }
  void ResetReady();

  // Firing, called by PlayerAttack each frame its flag is set.
  void AddCountFire(const glm::vec3& targetPos, const glm::vec3& targetNormal, eng::Transform* targetTrs) override;
  void KeepFire(const glm::vec3& targetPos, const glm::vec3& targetNormal, eng::Transform* targetTrs) override;
  void RpgFire();
  void CountFire(const glm::vec3& targetPos, const glm::vec3& targetNormal, eng::Transform* targetTrs);
  void Skill_LockAndKill_Fire(const glm::vec3& enemyPos, const glm::vec3& enemyNormal, eng::Transform* enemyTrs);
  PlayerBullet* InstantiateBullet(const glm::vec3& enemyPos, const glm::vec3& enemyNormal, eng::Transform* enemyTrs,
                                  bool isLockAndKill);
  void PlayFireEff(bool isSkill);
  void ThrowBulletShell();

  // One frame of reloading; true when the reload is done.
  bool ChanegeMagazine();

  bool IsRpg() const;
  bool IsM249() const;

 protected:
  const std::string& WeaponName() const override;

 private:
  void InitBulletNumb(NotificationArgs*);
  void AddShootCount(NotificationArgs*);
  void RecycleBullet(NotificationArgs* args);
  void Start_Skill_LockAndKill(NotificationArgs*);
  void End_Skill_LockAndKill(NotificationArgs*);
  // One shot of a burst or of continuous fire (the shared steps 2 to 7).
  void FireOne(const glm::vec3& targetPos, const glm::vec3& targetNormal, eng::Transform* targetTrs);
  void StartReload();
  std::vector<eng::ParticleSystem*> flash_;  // the flash and its child systems, found once
};

// A thrown cartridge case: flies off the ejection port and goes back to its
// pool after 0.3 s of game time. Handed out by PlayerWeapon per shot.
class BulletShell : public eng::Component {
 public:
  eng::Ref<eng::Rigidbody> rig;
  eng::Ref<eng::GameObject> poolTemplate;  // the pool it goes back to

  void Start() override;
  void Throw(const glm::vec3& dir);
  void ShellDestroy();
};

// Registers the weapon side's components (weapons, bullets, bullet camera,
// camera shake, skills and the skill button) and the summary's "fight".
void RegisterWeaponComponents();

}  // namespace qb
