#pragma once

#include <array>

namespace qb {

// The names that go on the event bus. Every part of the game registers and
// posts by these constants, never by a literal, so a misspelt name fails to
// compile instead of silently never arriving.
struct Notifications {
  static constexpr const char* NOTIFI_LOADING_FINISH = "NOTIFI_LOADING_FINISH";
  static constexpr const char* RefreshGold = "RefreshGold";
  static constexpr const char* RefreshShopDiamond = "RefreshShopDiamond";
  static constexpr const char* GameStart = "GameStart";
  static constexpr const char* GameOver = "GameOver";
  static constexpr const char* GameWin = "GameWin";
  static constexpr const char* GameBack = "GameBack";
  static constexpr const char* GameInit = "GameInit";
  static constexpr const char* BaseStart = "BaseStart";
  static constexpr const char* WeaponLoaded = "WeaponLoaded";
  static constexpr const char* ChangeWeaponModel = "ChangeWeaponModel";
  static constexpr const char* PushUpgrade = "PushUpgrade";
  // float: magazine change time in seconds.
  static constexpr const char* SetMagazine = "SetMagazine";
  static constexpr const char* PlayerGetHit = "PlayerGetHit";
  static constexpr const char* ArmorGetHitt = "ArmorGetHitt";
  static constexpr const char* GetWeaponFire = "GetWeaponFire";
  // uint32_t: bullets in the magazine.
  static constexpr const char* InitMgz = "InitMgz";
  // int32_t: enemy count of the current path point.
  static constexpr const char* StartBulletTime = "StartBulletTime";
  static constexpr const char* EndBulletTime = "EndBulletTime";
  static constexpr const char* StrikeShoot = "StrikeShoot";
  static constexpr const char* NoEnemiesLeft = "NoEnemiesLeft";
  static constexpr const char* AddShootCount = "AddShootCount";
  static constexpr const char* ThrowGrenade = "ThrowGrenade";
  static constexpr const char* GrenadeDestory = "GrenadeDestory";
  // std::vector<glm::vec3>: the locked targets.
  static constexpr const char* Start_Skill_LockAndKill = "Start_Skill_LockAndKill";
  // glm::vec3: aim position.
  static constexpr const char* End_Skill_LockAndKill = "End_Skill_LockAndKill";
  static constexpr const char* Destory_Skill_LockAndKill_Icon = "Destory_Skill_LockAndKill_Icon";
  static constexpr const char* Load_Map = "Load_Map";
  static constexpr const char* Next_Map = "Next_Map";
  static constexpr const char* Next_Level = "Next_Level";
  // float: health fraction current / maximum.
  static constexpr const char* SetPlayerHP = "SetPlayerHP";
  static constexpr const char* PlayerBackAlive = "PlayerBackAlive";
  static constexpr const char* PlayerDead = "PlayerDead";
  static constexpr const char* ArrivedAtShopCar = "ArrivedAtShopCar";
  static constexpr const char* MoveToTransport = "MoveToTransport";
  static constexpr const char* SetEnemyCount = "SetEnemyCount";
  // eng::Transform* of the dead enemy, bool head shot; nothing when a dog bites.
  static constexpr const char* EnemyDead = "EnemyDead";
  // BulletType, eng::GameObject* of the bullet.
  static constexpr const char* RecycleBullet = "RecycleBullet";
  // TaskName, int64_t amount.
  static constexpr const char* FinishTask = "FinishTask";
  static constexpr const char* _PlayerTouchScreen = "PlayerTouchScreen";
  static constexpr const char* _PlayerLeaveScreen = "PlayerLeaveScreen";
  // std::string: the prize target's reward text.
  static constexpr const char* GetReward = "GetReward";
  static constexpr const char* GetTreasure = "GetTreasure";
  static constexpr const char* ChooseGiftBall = "ChooseGiftBall";
  static constexpr const char* LockAllBtn = "LockAllBtn";
  static constexpr const char* UnlockAllBtn = "UnlockAllBtn";
  static constexpr const char* GetMedicBox = "GetMedicBox";
  // int32_t: 1 when the current room's door object is inactive, else 0.
  static constexpr const char* ShowAllBaseUI = "ShowAllBaseUI";
  static constexpr const char* HideAllBaseUI = "HideAllBaseUI";
  static constexpr const char* UnlockBaseRoom = "UnlockBaseRoom";
  // int32_t: room index.
  static constexpr const char* RefreshUIValue = "RefreshUIValue";
  static constexpr const char* MoveToThirdPersonView = "MoveToThirdPersonView";
  static constexpr const char* ShowWeaponStar = "ShowWeaponStar";
  static constexpr const char* HideWeaponStar = "HideWeaponStar";

  // Every name, in table order (for content checks and tools).
  static constexpr std::array<const char*, 54> All = {
      NOTIFI_LOADING_FINISH, RefreshGold, RefreshShopDiamond, GameStart, GameOver, GameWin, GameBack,
      GameInit, BaseStart, WeaponLoaded, ChangeWeaponModel, PushUpgrade, SetMagazine, PlayerGetHit,
      ArmorGetHitt, GetWeaponFire, InitMgz, StartBulletTime, EndBulletTime, StrikeShoot, NoEnemiesLeft,
      AddShootCount, ThrowGrenade, GrenadeDestory, Start_Skill_LockAndKill, End_Skill_LockAndKill,
      Destory_Skill_LockAndKill_Icon, Load_Map, Next_Map, Next_Level, SetPlayerHP, PlayerBackAlive,
      PlayerDead, ArrivedAtShopCar, MoveToTransport, SetEnemyCount, EnemyDead, RecycleBullet, FinishTask,
      _PlayerTouchScreen, _PlayerLeaveScreen, GetReward, GetTreasure, ChooseGiftBall, LockAllBtn,
      UnlockAllBtn, GetMedicBox, ShowAllBaseUI, HideAllBaseUI, UnlockBaseRoom, RefreshUIValue,
      MoveToThirdPersonView, ShowWeaponStar, HideWeaponStar};
};

}  // namespace qb
