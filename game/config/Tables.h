#pragma once

#include <cstdint>
#include <string>

#include "game/config/TableRecord.h"

// The game's 21 balancing tables. Each column list is the table's file
// layout, in order; a record's fields carry the column names unchanged
// (odd spellings included: they are the files' names).

namespace qb {

// The empty pattern: no file, nothing to parse.
struct Struct_Base {
  uint32_t _id = 0;
  static const char* GetCSVFile() { return ""; }
  static void CreateFromCSVRow(uint32_t, const CSVRow&) {}
};

// One row per level: level n is row n - 1. A single enemy_level of 1000 or
// more marks a boss level.
#define QB_COLUMNS_LEVEL(X)                                                                 \
  X(uint32_t, id) X(std::string, light) X(uint32_t, IsRainy) X(uint32_t, IsOriginGround)    \
  X(uint32_t, location_style) X(std::string, compose) X(std::string, enemy_level)           \
  X(std::string, enemyTeam_id) X(uint32_t, gold) X(uint32_t, diamond) X(std::string, reward) \
  X(uint32_t, last_level) X(uint32_t, next_level) X(float, progress) X(uint32_t, weapon_id) \
  X(uint32_t, gift_id) X(uint32_t, Push_a) X(uint32_t, isShop) X(uint32_t, reward_times)    \
  X(uint32_t, Weapon_upgrade) X(std::string, ui_left_icon) X(std::string, ui_top_icon)      \
  X(std::string, ui_text) X(uint32_t, Hit_rate)
QB_DEFINE_TABLE(Struct_Level, "level.csv", QB_COLUMNS_LEVEL)

// Loaded but read by nothing.
#define QB_COLUMNS_MAP(X)                                                                   \
  X(uint32_t, id) X(uint32_t, monsterpoint) X(uint32_t, personpoint) X(uint32_t, boompoint) \
  X(uint32_t, monster) X(uint32_t, person) X(uint32_t, boom) X(std::string, name)           \
  X(std::string, monstertype)
QB_DEFINE_TABLE(Struct_Map, "map.csv", QB_COLUMNS_MAP)

// Found by `stage`: the last row whose stage equals a level's location_style.
#define QB_COLUMNS_LOCATION(X)                                                     \
  X(uint32_t, stage) X(uint32_t, isfogging) X(std::string, ground_name)            \
  X(std::string, skybox_name) X(std::string, transport)
QB_DEFINE_TABLE(Struct_Location, "location.csv", QB_COLUMNS_LOCATION)

// Enemy kinds, by position (the numbers in Struct_EnemyTeam.enemy_id).
#define QB_COLUMNS_ENEMY(X)                                                        \
  X(uint32_t, id) X(std::string, res_name) X(float, volume) X(uint32_t, gunGroup_id) \
  X(uint32_t, type)
QB_DEFINE_TABLE(Struct_Enemy, "enemy.csv", QB_COLUMNS_ENEMY)

// By position = enemy level.
#define QB_COLUMNS_ENEMYLEVEL(X) \
  X(uint32_t, level_id) X(float, enemyHealth) X(float, readyTime) X(float, atkRange)
QB_DEFINE_TABLE(Struct_Enemylevel, "enemylevel.csv", QB_COLUMNS_ENEMYLEVEL)

// By position = team id; enemy_id is a "," list of Struct_Enemy positions.
#define QB_COLUMNS_ENEMYTEAM(X) X(uint32_t, id) X(std::string, enemy_id)
QB_DEFINE_TABLE(Struct_EnemyTeam, "enemyteam.csv", QB_COLUMNS_ENEMYTEAM)

// By position = enemy weapon id; attack and fireSpeed are "," lists indexed
// by enemy level (the last item for higher levels).
#define QB_COLUMNS_ENEMYWEAPONS(X)                                                           \
  X(uint32_t, id) X(std::string, weapon_name) X(uint32_t, weapon_id) X(float, model_scale)   \
  X(std::string, attack) X(std::string, fireSpeed) X(float, spawnX) X(float, spawnY)          \
  X(float, spawnZ)
QB_DEFINE_TABLE(Struct_EnemyWeapons, "enemyWeapons.csv", QB_COLUMNS_ENEMYWEAPONS)

// By position; gun_id is a "," list of Struct_EnemyWeapons positions.
#define QB_COLUMNS_GUNGROUP(X) X(uint32_t, id) X(std::string, gun_id)
QB_DEFINE_TABLE(Struct_GunGroup, "gunGroup.csv", QB_COLUMNS_GUNGROUP)

// The player's weapons, by position = weapon id.
#define QB_COLUMNS_WEAPONS(X)                                                                \
  X(uint32_t, weapon_id) X(std::string, weapon_name) X(uint32_t, Firearm_model)              \
  X(uint32_t, b_count) X(std::string, prefab_name) X(std::string, FireAudio)                 \
  X(std::string, AimName) X(std::string, ChangeMgzName) X(float, Reload_time)                \
  X(float, model_scale) X(float, attack) X(float, fireRange) X(float, fireSpeed)             \
  X(uint32_t, maxBulletNmb) X(float, maxReadyTime) X(float, recoil) X(float, recoilAngle)    \
  X(uint32_t, isRecoilBack) X(float, recoilBackVertical) X(float, aimBaseSize)               \
  X(float, disperseSpeed) X(float, recoverSpeed) X(float, bulletSpeed)                       \
  X(float, bulletExploRange) X(float, bulletGravity) X(std::string, shakeType)               \
  X(float, shakeRange) X(float, shakeTime) X(float, shakeFreq) X(float, spawnX)              \
  X(float, spawnY) X(float, spawnZ) X(float, warehouse_scale)                                \
  X(std::string, warehouse_roration) X(std::string, warehouse_position) X(float, gift_scale) \
  X(std::string, gift_roration) X(std::string, gift_position) X(float, upgrades)             \
  X(float, upgrades_price) X(std::string, upgrades_limit) X(uint32_t, Star_level)
QB_DEFINE_TABLE(Struct_Weapons, "weapons.csv", QB_COLUMNS_WEAPONS)

// Weapon upgrade steps; read through WeaponUpData, which needs the rows
// grouped by class, then type, then rising level.
#define QB_COLUMNS_UPGRADECONFIG(X)                                                    \
  X(uint32_t, id) X(uint32_t, Firearm_model) X(uint32_t, type) X(uint32_t, level)      \
  X(float, key) X(uint64_t, cost) X(uint64_t, ad)
QB_DEFINE_TABLE(Struct_upgradeconfig, "upgradeconfig.csv", QB_COLUMNS_UPGRADECONFIG)

// By position = SkillName (LockAndKill 0, RestoresHP 1, Invincible 2).
#define QB_COLUMNS_SKILLS(X) \
  X(uint32_t, Skill_ID) X(std::string, Skill_Name) X(float, Skill_CD) X(std::string, icon_path)
QB_DEFINE_TABLE(Struct_Skills, "skills.csv", QB_COLUMNS_SKILLS)

// By position = PrizesTargetType (NormalTarget 0, PopTarget 1, Treasure 2).
#define QB_COLUMNS_PRIZETARGET(X) \
  X(uint32_t, id) X(std::string, tpye) X(std::string, reward) X(float, blood)
QB_DEFINE_TABLE(Struct_PrizeTarget, "prizeTarge.csv", QB_COLUMNS_PRIZETARGET)

// Level goals, selected by `level`.
#define QB_COLUMNS_TARGET(X)                                                          \
  X(uint32_t, id) X(uint32_t, level) X(uint32_t, sub_id) X(uint32_t, type)            \
  X(std::string, taskcontent) X(uint32_t, needCount) X(std::string, icon)             \
  X(uint32_t, prop_id) X(uint32_t, rewardCount)
QB_DEFINE_TABLE(Struct_Target, "target.csv", QB_COLUMNS_TARGET)

// Shop tiles in file order; sub_id is the tab.
#define QB_COLUMNS_SHOP(X)                                                                 \
  X(uint32_t, id) X(uint32_t, sub_id) X(std::string, name) X(uint32_t, prop_id)            \
  X(uint32_t, config_id) X(uint32_t, currency_type) X(uint32_t, price) X(float, cash_price) \
  X(uint32_t, get_count) X(std::string, icon_path) X(std::string, model_path)              \
  X(std::string, discount) X(float, scale) X(std::string, roration) X(std::string, position) \
  X(float, center_scale)
QB_DEFINE_TABLE(Struct_Shop, "shop.csv", QB_COLUMNS_SHOP)

// By position = skin id.
#define QB_COLUMNS_SKIN(X)                                                             \
  X(uint32_t, id) X(std::string, name) X(uint32_t, skill_id) X(float, blood)           \
  X(float, scale) X(std::string, roration) X(std::string, position) X(std::string, prefab_name)
QB_DEFINE_TABLE(Struct_Skin, "skin.csv", QB_COLUMNS_SKIN)

// Loaded but read by nothing.
#define QB_COLUMNS_PROP(X) X(uint32_t, id) X(std::string, name)
QB_DEFINE_TABLE(Struct_Prop, "prop.csv", QB_COLUMNS_PROP)

// Achievement tasks; note `type` holds the task name and `sub_id` the task type.
#define QB_COLUMNS_TASK(X)                                                                 \
  X(uint32_t, id) X(uint32_t, sub_id) X(uint32_t, type) X(std::string, taskName)           \
  X(uint32_t, needCount) X(std::string, icon) X(uint32_t, prop_id) X(uint32_t, rewardCount)
QB_DEFINE_TABLE(Struct_Task, "task.csv", QB_COLUMNS_TASK)

// The seven-day sign-in: rows 0-6 are days 1-7, row 7 replaces day 7 once its
// weapon has been given.
#define QB_COLUMNS_DAILYCONFIG(X)                                                       \
  X(uint32_t, index) X(uint32_t, week) X(uint32_t, type) X(uint64_t, coinnum)           \
  X(std::string, skinid) X(std::string, name) X(uint32_t, multiple) X(std::string, weaponName)
QB_DEFINE_TABLE(Struct_dailyconfig, "dailyconfig.csv", QB_COLUMNS_DAILYCONFIG)

// The lottery wheel: rows 0-7 are the slots, row 8 replaces slot 7 after the
// guaranteed prize.
#define QB_COLUMNS_ROULETTE(X)                                                          \
  X(uint32_t, index) X(std::string, name) X(uint32_t, prize) X(uint32_t, type)          \
  X(uint64_t, coinnum) X(std::string, skinid) X(std::string, figure) X(std::string, model) \
  X(uint32_t, lottery) X(uint32_t, bottom)
QB_DEFINE_TABLE(Struct_roulette, "rouletteconfig.csv", QB_COLUMNS_ROULETTE)

// By position = a level's gift_id; each column is a "," list.
#define QB_COLUMNS_BALLOONGIFT(X) \
  X(uint32_t, gift_id) X(std::string, gift_gold) X(std::string, gift_diamond) X(std::string, gift_weapon)
QB_DEFINE_TABLE(Struct_BalloonGift, "balloongift.csv", QB_COLUMNS_BALLOONGIFT)

// Base rooms by position = room index; the two gold columns are 64-bit
// amounts written as text.
#define QB_COLUMNS_BASECONFIG(X)                                                            \
  X(uint32_t, id) X(std::string, room_name) X(uint32_t, unlock_cost) X(uint32_t, diamod_cost) \
  X(std::string, gold_cost) X(std::string, gold_secEarn) X(float, upgrade_value)           \
  X(std::string, base_ad) X(uint32_t, room_unlockReward)
QB_DEFINE_TABLE(Struct_BaseConfig, "baseconfig.csv", QB_COLUMNS_BASECONFIG)

}  // namespace qb
