#pragma once

#include "game/config/WeaponUpData.h"
#include "game/profile/BaseRoom.h"
#include "game/profile/PropType.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace qb {

// The persisted profile record. A default-made one is a new player's.
// Stored as one JSON object under the save file's own name; reading is
// tolerant: a missing field keeps its new-profile value, a field of the
// wrong type is logged once and keeps it too, so an old or hand-edited save
// still opens. A level outside 1..kLevelCount and a count that is not a
// whole number of zero or more are logged and read as 1 and "0".
struct GameData {
  // The level builder knows levels 1 to 51; a stored level outside them
  // reads as 1, as the builder itself would start it.
  static constexpr int32_t kLevelCount = 51;

  // Counts as decimal text (signed 64-bit range).
  std::map<PropType, std::map<int32_t, std::string>> PropCountMap;
  std::map<int32_t, WeaponData> WeaponDatas;
  bool isFirstPlay = false;
  int32_t NowLevel = 1;
  int32_t NowSkinId = 0;
  int32_t NowWeaponId = 0;
  std::map<int32_t, BaseRoom> BaseRoomUpGradeData;
  uint64_t offlineEarning = 0;
  uint64_t onlineEarning = 0;
  int32_t signDate = 0;
  int32_t lastSignDate = 0;
  int32_t mondayNum = 0;
  bool isRewardAK = false;
  bool isRewardLottery = false;
  int32_t lotteryNum = 0;
  int32_t adLotteryNum = 0;
  int32_t lastDay = 0;

  nlohmann::json ToJson() const;
  // `where` names the save in warnings ("GameData.dat").
  static GameData FromJson(const nlohmann::json& json, const std::string& where);
};

}  // namespace qb
