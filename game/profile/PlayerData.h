#pragma once

#include "engine/core/Log.h"
#include "engine/storage/KeyedStore.h"
#include "game/config/WeaponUpData.h"
#include "game/core/events/Singleton.h"
#include "game/profile/GameData.h"
#include "game/profile/PropType.h"
#include "game/profile/TaskData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

namespace qb {

// Where the profile is kept: the data folder and the save file's name. Until
// PlayerData::SetStoreSetting binds the store, the name only tells the
// developer what to call.
struct PlayerStoreSetting {
  static constexpr const char* kUnbound = "call PlayerData.SetStoreSetting before saving";
  std::string folder;  // empty: the game's data folder (ResourcePath::DataFolder)
  std::string fileName = kUnbound;
  std::string Path() const;
};

// The player's progress: currencies and owned items as prop counts, owned
// weapons, the current level, weapon and skin, base rooms, sign-in, lottery
// and task bookkeeping and the idle earnings, all in one keyed save file.
// It exists from its first use; Init, once at start-up, replaces the new
// profile with the stored one. Every change stays in memory until someone
// calls SaveData, the only call that writes the file. Main thread only.
class PlayerData : public Singleton<PlayerData> {
 public:
  static constexpr const char* install_time = "install_time";
  static constexpr const char* today_first_login = "today_first_login";
  static constexpr const char* offline_time = "offline_time";
  static constexpr const char* secEarning = "secEarning";
  static constexpr const char* task_data = "task_data";
  static constexpr const char* signPath = "signdate_data";

  // The file names per language.
  static constexpr const char* kSaveFile = "GameData.dat";
  static constexpr const char* kSaveFileCN2 = "GameData_CN2.dat";
  // "GameData_CN2.dat" for "CN2", "GameData.dat" for every other language.
  static std::string SaveFileName(const std::string& language);

  PlayerData() = default;

  GameData my_GameData;
  PlayerStoreSetting store_setting;
  eng::KeyedStore store_file;
  std::string dataName;
  // Game time (scaled) at which the current level's goals began.
  float playBeginTime = 0;
  // The currency sounds ("GainGold", "SpendGold", "SpendGem") go to the
  // audio manager; when this is set they go here instead (tests listen).
  std::function<void(const std::string& name)> soundPlayer;

  // The folder the save file goes in; takes effect at the next
  // SetStoreSetting. Empty means the game's data folder.
  void SetDataFolder(const std::string& folder) { store_setting.folder = folder; }

  // Opening and saving.
  void Init(const std::string& dataName);
  void SetStoreSetting(const std::string& name);
  bool IsBound() const { return bound_; }
  // The profile opens before the tables load, so the selected skin and
  // weapon are checked afterwards: an id with no row in its table is logged
  // and falls back to the default. A table that did not load checks nothing.
  void CheckIdsAgainstTables();
  // Write to / read from the in-memory copy; a value of another type than
  // asked for reads as the default, with a warning.
  template <class T>
  void Save(const std::string& key, const T& value) {
    store_file.Set(key, nlohmann::json(value));
  }
  template <class T>
  T Load(const std::string& key, T defaultValue) const;
  // Stores my_GameData under dataName and writes the whole file. Returns
  // false, with the reason logged, when nothing could be written (before
  // Init, or a failing disk). The clock's saves during play are deferred
  // (in the file at once, on the disk when the system gets to it); every
  // other save is durable, so a level's end survives even a power cut.
  bool SaveData(eng::KeyedStore::Sync sync = eng::KeyedStore::Sync::Durable);

  // Props. Counts are decimal text; an amount that is not a decimal integer
  // is logged as an error and changes nothing.
  void CheckPropMap(PropType type, int sub_id);
  std::string GetPropCount(PropType type, int sub_id = 0);
  // The count without creating its entry (for reports and the summary).
  std::string PeekPropCount(PropType type, int sub_id = 0) const;
  bool IsHaveProp(PropType type, int sub_id = 0) const;
  // Replaces the count, with no sound and no task report. Returns whether it
  // did: a negative count is refused.
  bool SetPropCount(PropType type, const std::string& count, int sub_id = 0);
  // Adds `count` (negative spends), then plays the currency sound and reports
  // the task the change counts for. A change that would leave the count
  // below zero changes nothing, plays and reports nothing and is logged as a
  // warning; returns whether the change was made. Does not save.
  bool AddPropCount(PropType type, const std::string& count, int sub_id = 0);

  // Weapons.
  bool IsHaveWeapon(int id) const;
  // The stored levels, or 5, 5, 5 for a weapon not owned.
  WeaponData GetWeaponById(int id) const;
  void SetWeaponData(int id, WeaponData data);

  // Days, counted in local calendar days since the install day (day 0).
  void RecordInstallDay();
  int GetDayOfInstallation() const;
  // False when `day` was already recorded; else records it and gives true.
  bool IsTodayFirstLogin(int day);

  // Sign-in and tasks.
  std::array<int32_t, 7> GetSignDate() const;
  void SetSignDate(const std::array<int32_t, 7>& dates);
  void ResetSignDate();
  void SaveTask(const TaskDataMap& map);
  TaskDataMap LoadTask() const;
  void SaveNowTime();

  // Idle earnings.
  void RegistEarningData();
  void SaveOfflineTime();
  void SaveSecondEarning(const std::string& data);
  uint64_t GetSecondEarning() const;
  // The offline pot: what was stored plus the gold per second for the time
  // away, at most ten minutes' worth. A clock set back counts as no time.
  uint64_t GetOfflineEarning() const;

 private:
  void PlaySound(const std::string& name) const;
  std::string SaveName() const { return dataName.empty() ? store_setting.fileName : dataName; }

  bool bound_ = false;
  bool warnedUnbound_ = false;
  // Task progress reported since the last SaveData: every shot and hit of a
  // fight reports, so it is kept here (updated in place) and turned into the
  // store's "task_data" only when the profile is saved or the tasks are read.
  TaskDataMap pendingTasks_;
  bool tasksPending_ = false;
};

namespace profile_detail {

// Whether `value` converts to T without loss. The JSON library turns any
// number into any number type, and a float past an integer's range is
// undefined behaviour; a hand-edited save must not reach it.
template <class T>
bool Fits(const nlohmann::json& value) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (!value.is_number_integer()) return false;
    const int64_t v = value.get<int64_t>();
    return v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
           (v < 0 || static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max()));
  } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
    if (!value.is_array()) return false;
    for (const nlohmann::json& item : value)
      if (!Fits<typename T::value_type>(item)) return false;
    return true;
  } else {
    return true;
  }
}

}  // namespace profile_detail

template <class T>
T PlayerData::Load(const std::string& key, T defaultValue) const {
  if (!store_file.Has(key)) return defaultValue;
  const nlohmann::json value = store_file.Get(key);
  try {
    if (profile_detail::Fits<T>(value)) return value.get<T>();
  } catch (const nlohmann::json::exception&) {
  }
  eng::Log::Warning(SaveName() + ": " + key + " cannot be read as the value the game keeps there; using the default");
  return defaultValue;
}

}  // namespace qb
