#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/config/Tables.h"

namespace qb {

// A weapon's current upgrade levels, kept per owned weapon in the profile
// (1-based, matching upgrade types 1 damage, 2 recoil, 3 speed).
struct WeaponData {
  int32_t Dmg = 1;
  int32_t Recoil = 1;
  int32_t Speed = 1;

  WeaponData() = default;
  explicit WeaponData(int32_t all) : Dmg(all), Recoil(all), Speed(all) {}
  WeaponData(int32_t dmg, int32_t recoil, int32_t speed) : Dmg(dmg), Recoil(recoil), Speed(speed) {}
};

// The upgrade rows of one weapon class: typeDatas[t - 1][l - 1] is type t,
// level l; MaxLevel[t - 1] the highest level of type t.
struct WeaponValue {
  std::vector<std::vector<const Struct_upgradeconfig*>> typeDatas;
  std::array<int32_t, 3> MaxLevel{0, 0, 0};
};

// The upgrade table regrouped for direct lookup. Built once after the tables
// are loaded; the rows it points at live in Struct_upgradeconfig::DatasList.
class WeaponUpData {
 public:
  static WeaponUpData& Instance();

  // entry c - 1 for weapon class c
  std::vector<WeaponValue> weaponList;

  // Regroups Struct_upgradeconfig::DatasList in file order: a new class
  // whenever Firearm_model changes, a new level list whenever type changes.
  void ResolveTable();

  // The row for class `mode`, type `type`, level `level` (all 1-based); null,
  // with an error naming the three, when there is none.
  const Struct_upgradeconfig* GetData(int mode, int type, int level) const;
  // 0 when the class or type does not exist.
  int GetMaxLevel(int mode, int type) const;
};

}  // namespace qb
