#pragma once

namespace qb {

// Resource folder prefixes; the asset loader is given prefix + name. The
// three bullet entries are full template paths.
struct Paths {
  static constexpr const char* WeaponPath = "Prefabs/Weapons/";
  static constexpr const char* WeaponWithArmPath = "Prefabs/WeaponsWithArm/";
  static constexpr const char* PlayerSkinPath = "Prefabs/PlayerShow/";
  static constexpr const char* PlayerBulletPath = "Prefabs/Bullet/PlayerBullet";
  static constexpr const char* EnemyBulletPath = "Prefabs/Bullet/EnemyBullet";
  static constexpr const char* RocketPath = "Prefabs/Bullet/Rocket";
  static constexpr const char* PrizesTargetPath = "Prefabs/PrizeTargets/";
  static constexpr const char* SuppliesPath = "Prefabs/Supplies/";
  static constexpr const char* EnemyPath = "Prefabs/Enemy/";
  static constexpr const char* BossPath = "Prefabs/Enemy/Boss/";
  static constexpr const char* EffectPath = "Prefabs/Effect/";
  static constexpr const char* SkyboxPath = "Prefabs/Weather/";
  static constexpr const char* LevelEndGround = "Prefabs/dimian/";
  static constexpr const char* LevelEndTransport = "Prefabs/zaiju/";
  static constexpr const char* MapPath = "Prefabs/Maps/";
  static constexpr const char* UIPath = "Prefabs/UI/";
  // Where every folder above lies: what levels and their screens load.
  static constexpr const char* PrefabRoot = "Prefabs/";
};

}  // namespace qb
