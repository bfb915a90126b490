#include "game/profile/EarnMgr.h"

#include "engine/core/Time.h"
#include "game/profile/PlayerData.h"

#include <limits>

namespace qb {

void EarnMgr::Awake() {
  saveTime = earnTime = static_cast<float>(eng::Time::realtimeSinceStartup());
  PlayerData& player = PlayerData::Instance();
  GameData& data = player.my_GameData;
  player.RegistEarningData();
  // The safe box may still hold gold from the last run (or from an earlier
  // EarnMgr this run); only what the offline pot grew by is new.
  uint64_t before = data.offlineEarning;
  uint64_t pot = player.GetOfflineEarning();
  uint64_t gained = pot > before ? pot - before : 0;
  data.offlineEarning = pot;
  if (__builtin_add_overflow(data.onlineEarning, gained, &data.onlineEarning))
    data.onlineEarning = std::numeric_limits<uint64_t>::max();
  // The pot now holds the time away up to this moment; note it, or a game
  // closed (or an EarnMgr made again) before the next note would pay those
  // seconds a second time.
  player.SaveOfflineTime();
  player.SaveData();
}

void EarnMgr::Update() {
  auto now = static_cast<float>(eng::Time::realtimeSinceStartup());
  PlayerData& player = PlayerData::Instance();
  // The clock's saves are deferred: a sync every second of play is most of
  // a save's cost, and the next durable save (a level's end, a purchase)
  // puts them on the disk.
  if (now - saveTime > 3.0f) {
    player.SaveOfflineTime();
    player.SaveData(eng::KeyedStore::Sync::Deferred);
    saveTime = now;
  }
  if (now - earnTime > 1.0f) {
    GameData& data = player.my_GameData;
    // One second's earning per step, however long the frame gap was.
    if (__builtin_add_overflow(data.onlineEarning, player.GetSecondEarning(), &data.onlineEarning))
      data.onlineEarning = std::numeric_limits<uint64_t>::max();
    player.SaveData(eng::KeyedStore::Sync::Deferred);
    earnTime = now;
  }
}

}  // namespace qb
