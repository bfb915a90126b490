#include "game/config/WeaponUpData.h"

#include <string>

#include "engine/core/Log.h"

namespace qb {

WeaponUpData& WeaponUpData::Instance() {
  static WeaponUpData instance;
  return instance;
}

void WeaponUpData::ResolveTable() {
  weaponList.clear();
  const Struct_upgradeconfig* previous = nullptr;
  // Closes the level list of `row`'s type in its class.
  auto finishType = [this](const Struct_upgradeconfig& row) {
    if (row.type >= 1 && row.type <= 3) weaponList.back().MaxLevel[row.type - 1] = static_cast<int32_t>(row.level);
  };
  for (const auto& record : Struct_upgradeconfig::DatasList) {
    const Struct_upgradeconfig& row = *record;
    bool newClass = previous == nullptr || row.Firearm_model != previous->Firearm_model;
    bool newType = newClass || row.type != previous->type;
    if (previous != nullptr && newType) finishType(*previous);
    // A class change always starts a new level list, so a class whose first
    // type equals the previous class's last one still gets its own list.
    if (newClass) weaponList.emplace_back();
    if (newType) weaponList.back().typeDatas.emplace_back();
    weaponList.back().typeDatas.back().push_back(&row);
    previous = &row;
  }
  if (previous != nullptr) finishType(*previous);
}

const Struct_upgradeconfig* WeaponUpData::GetData(int mode, int type, int level) const {
  if (mode >= 1 && static_cast<size_t>(mode) <= weaponList.size()) {
    const auto& types = weaponList[mode - 1].typeDatas;
    if (type >= 1 && static_cast<size_t>(type) <= types.size()) {
      const auto& levels = types[type - 1];
      if (level >= 1 && static_cast<size_t>(level) <= levels.size()) return levels[level - 1];
    }
  }
  eng::Log::Error("upgradeconfig.csv has no upgrade for class " + std::to_string(mode) + ", type " +
                  std::to_string(type) + ", level " + std::to_string(level));
  return nullptr;
}

int WeaponUpData::GetMaxLevel(int mode, int type) const {
  if (mode < 1 || static_cast<size_t>(mode) > weaponList.size() || type < 1 || type > 3) return 0;
  return weaponList[mode - 1].MaxLevel[type - 1];
}

}  // namespace qb
