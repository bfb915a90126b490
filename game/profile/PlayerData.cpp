/*
 * Keeps the player's profile in memory and moves it to and from a keyed store. SetStoreSetting
 * must come first: it opens the store and loads the record, and SaveData refuses to run until it
 * has. Changes to counts and weapons touch only my_GameData, and task reports wait in a pending
 * map, until SaveData hands both to the store. The install date, sign-in days, earning rate and
 * last-seen time have keys of their own beside the record. Offline earnings are worked out on
 * request from the last two and the stored pot.
 */
#include "game/profile/PlayerData.h"

#include "engine/core/HeapCount.h"
#include "engine/core/Time.h"
#include "game/config/Tables.h"
#include "game/core/assets/ResourcePath.h"
#include "game/core/services/AudioMgr.h"
#include "game/profile/TaskName.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace qb {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// The offline pot holds at most ten minutes of earnings.
constexpr uint64_t kMaxOfflineSeconds = 600;

// A decimal integer with an optional sign and nothing else.
template <class V>
std::optional<V> ParseDecimal(const std::string& text) {
  // from_chars takes a minus sign but no plus, so the plus is stepped over here. For an unsigned
  // type it refuses the minus as well, so "-5" gives nothing.
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  if (begin == end) return std::nullopt;
  V value{};
  auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

eng::LocalDateTime NowLocal() {
  // Falls back to the system clock, so dates can be read when no engine Time is current.
  return eng::Time::HasCurrent() ? eng::Time::Now() : eng::SystemLocalClock().Now();
}

// UTC milliseconds: a change of time zone is not time spent away.
int64_t NowStamp() {
  eng::LocalDateTime now = NowLocal();
  return now.unixSeconds * 1000 + now.millisecond;
}

// C++ division rounds toward zero, which would put times just before 1970 in the wrong day.
// FloorDiv(-1, 86400) is 0 - 1 = -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The local calendar day, counted from 1970-01-01.
int64_t DayNumber(int64_t unixSeconds, int utcOffsetMinutes) {
  // With an offset of 120 minutes, 82800 (23:00 UTC) becomes 90000, which is day 1, although the
  // UTC day is still 0.
  return FloorDiv(unixSeconds + static_cast<int64_t>(utcOffsetMinutes) * 60, kSecondsPerDay);
}

// Sticks at the largest value instead of wrapping, so a huge rate cannot turn into a small pot.
uint64_t SaturatingMul(uint64_t a, uint64_t b) {
  uint64_t out = 0;
  return __builtin_mul_overflow(a, b, &out) ? std::numeric_limits<uint64_t>::max() : out;
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
  uint64_t out = 0;
  return __builtin_add_overflow(a, b, &out) ? std::numeric_limits<uint64_t>::max() : out;
}

std::string PropLabel(PropType type, int sub_id) { return PropTypeText(type) + " " + std::to_string(sub_id); }

}  // namespace

std::string PlayerStoreSetting::Path() const {
  std::filesystem::path base = folder.empty() ? ResourcePath::DataFolder() : folder;
  return (base / fileName).string();
}

std::string PlayerData::SaveFileName(const std::string& language) {
  return language == "CN2" ? kSaveFileCN2 : kSaveFile;
}

// The order matters: the other two calls use the store that the first one opens. The last is
// called for its side effect of noting today, and its answer is dropped.
void PlayerData::Init(const std::string& name) {
  SetStoreSetting(name);
  RecordInstallDay();
  IsTodayFirstLogin(GetDayOfInstallation());
}

void PlayerData::SetStoreSetting(const std::string& name) {
  // Path() builds on fileName, so the name is set before the store is opened.
  store_setting.fileName = name;
  store_file.Open(store_setting.Path());
  bound_ = true;
  // Task reports still waiting from an earlier binding are dropped, so they cannot be written into
  // this save.
  tasksPending_ = false;
  dataName = name;
  // The file name is also the key of the record inside the store. Without such a record a new
  // profile begins.
  my_GameData = store_file.Has(name) ? GameData::FromJson(store_file.Get(name), name) : GameData{};
}

void PlayerData::CheckIdsAgainstTables() {
  const GameData defaults;
  auto check = [&](const char* field, int32_t& id, int32_t fallback, const char* file, std::size_t rows) {
    // A table with no rows proves nothing about an id, so the id is kept. Otherwise valid ids run
    // from 0 to rows - 1: with 8 rows, 8 is replaced.
    if (rows == 0 || (id >= 0 && static_cast<std::size_t>(id) < rows)) return;
    eng::Log::Warning(SaveName() + ": GameData." + field + " " + std::to_string(id) + " has no row in " + file +
                      "; using " + std::to_string(fallback));
    id = fallback;
  };
  check("NowSkinId", my_GameData.NowSkinId, defaults.NowSkinId, Struct_Skin::kFile, Struct_Skin::DatasList.size());
  check("NowWeaponId", my_GameData.NowWeaponId, defaults.NowWeaponId, Struct_Weapons::kFile,
        Struct_Weapons::DatasList.size());
}

bool PlayerData::SaveData(eng::KeyedStore::Sync sync) {
  if (!bound_) {
    // Logged once, since saving is called again and again during play.
    if (!warnedUnbound_) eng::Log::Error(std::string("PlayerData.SaveData: ") + PlayerStoreSetting::kUnbound);
    warnedUnbound_ = true;
    return false;
  }
  // Saving runs every second of play; it is work, not a steady frame's cost.
  eng::HeapCount::WorkScope work;
  // Tasks are turned into JSON here and not in SaveTask, so many reports between two saves cost
  // one conversion.
  if (tasksPending_) store_file.Set(task_data, TaskDataMapToJson(pendingTasks_));
  tasksPending_ = false;
  store_file.Set(dataName, my_GameData.ToJson());
  return store_file.Save(sync);
}

void PlayerData::CheckPropMap(PropType type, int sub_id) {
  // try_emplace leaves an existing count alone; only a missing one becomes "0".
  my_GameData.PropCountMap[type].try_emplace(sub_id, "0");
}

// Adds a "0" entry when there is none, so reading this way can change the record. PeekPropCount
// gives the same answer without adding one.
std::string PlayerData::GetPropCount(PropType type, int sub_id) {
  CheckPropMap(type, sub_id);
  return my_GameData.PropCountMap[type][sub_id];
}

std::string PlayerData::PeekPropCount(PropType type, int sub_id) const {
  auto byType = my_GameData.PropCountMap.find(type);
  if (byType == my_GameData.PropCountMap.end()) return "0";
  auto count = byType->second.find(sub_id);
  return count == byType->second.end() ? "0" : count->second;
}

bool PlayerData::IsHaveProp(PropType type, int sub_id) const {
  auto count = ParseDecimal<int64_t>(PeekPropCount(type, sub_id));
  // A count that cannot be parsed is treated as not owned.
  return count && *count > 0;
}

// Replaces the count without the sounds, tasks or equipping that AddPropCount brings.
bool PlayerData::SetPropCount(PropType type, const std::string& count, int sub_id) {
  auto value = ParseDecimal<int64_t>(count);
  if (!value) {
    eng::Log::Error("PlayerData.SetPropCount " + PropLabel(type, sub_id) + ": \"" + count +
                    "\" is not a decimal count; nothing changed");
    return false;
  }
  if (*value < 0) {
    eng::Log::Warning("PlayerData.SetPropCount " + PropLabel(type, sub_id) + ": " + count +
                      " is below zero; nothing changed");
    return false;
  }
  CheckPropMap(type, sub_id);
  // Stored from the parsed number, so the text is in plain form: "+007" becomes "7".
  my_GameData.PropCountMap[type][sub_id] = std::to_string(*value);
  return true;
}

// Adds a gain or, with a negative amount, takes a spend. It returns false with the count unchanged
// when the text is bad or the spend is too large, so callers must check the result before handing
// over what was paid for.
bool PlayerData::AddPropCount(PropType type, const std::string& count, int sub_id) {
  auto amount = ParseDecimal<int64_t>(count);
  if (!amount) {
    eng::Log::Error("PlayerData.AddPropCount " + PropLabel(type, sub_id) + ": \"" + count +
                    "\" is not a decimal count; nothing changed");
    return false;
  }
  CheckPropMap(type, sub_id);
  // A reference into the map: the assignment to stored further down updates the profile itself.
  std::string& stored = my_GameData.PropCountMap[type][sub_id];
  auto old = ParseDecimal<int64_t>(stored);
  if (!old) {
    eng::Log::Warning("PlayerData.AddPropCount " + PropLabel(type, sub_id) + ": the stored count \"" + stored +
                      "\" is not a number; counting from 0");
    old = 0;
  }
  int64_t sum = 0;
  if (__builtin_add_overflow(*old, *amount, &sum)) {
    // Only a gain can overflow here: a spend from a count of zero or more
    // stays in range.
    eng::Log::Warning("PlayerData.AddPropCount " + PropLabel(type, sub_id) + ": " + std::to_string(*old) + " + " +
                      std::to_string(*amount) + " is past the largest count; keeping the largest");
    sum = std::numeric_limits<int64_t>::max();
  }
  // With 30 stored, a spend of 50 gives -20 and is refused, so 30 stays. The sum is tested before
  // it is stored, so nothing has to be undone.
  if (*amount < 0 && sum < 0) {
    eng::Log::Warning("PlayerData.AddPropCount " + PropLabel(type, sub_id) + ": " + std::to_string(*old) + " " +
                      std::to_string(*amount) + " would go below zero; nothing changed");
    return false;
  }
  // Stored before the effects below, so code they reach would read the new count. An amount of
  // zero gets this far but sets off none of them.
  stored = std::to_string(sum);

  switch (type) {
    case PropType::Gold:
      if (*amount > 0) {
        PlaySound("GainGold");
        PostFinishTask(TaskName::CollectGolds, *amount);
      } else if (*amount < 0) {
        PlaySound("SpendGold");
        // Negating cannot overflow here: with an old count of zero or more, a spend that passed
        // the check is no larger than that count.
        PostFinishTask(TaskName::UseGold, -*amount);
      }
      break;
    case PropType::Diamond:
      // Only spending is announced for diamonds; a gain changes the count silently.
      if (*amount < 0) {
        PlaySound("SpendGem");
        PostFinishTask(TaskName::UseDiamond, -*amount);
      }
      break;
    case PropType::Weapon:
      // Sub id 0 still has its count changed, but it is neither reported nor equipped.
      if (sub_id != 0 && *amount > 0) {
        PostFinishTask(TaskName::CollectGuns, 1);
        my_GameData.NowWeaponId = sub_id;
        // Getting a weapon again equips it but keeps its upgrade levels; only a new one starts at
        // 1, 1, 1.
        if (!IsHaveWeapon(sub_id)) my_GameData.WeaponDatas[sub_id] = WeaponData(1, 1, 1);
      }
      break;
    case PropType::Skin:
      if (sub_id != 0 && *amount > 0) {
        PostFinishTask(TaskName::GetRole, 1);
        my_GameData.NowSkinId = sub_id;
      }
      break;
    case PropType::Score:
      break;
  }
  return true;
}

bool PlayerData::IsHaveWeapon(int id) const { return my_GameData.WeaponDatas.contains(id); }

// An id without a row reads as 5, 5, 5 and is not added, so the result does not tell whether the
// weapon is owned. IsHaveWeapon does.
WeaponData PlayerData::GetWeaponById(int id) const {
  auto it = my_GameData.WeaponDatas.find(id);
  return it == my_GameData.WeaponDatas.end() ? WeaponData(5, 5, 5) : it->second;
}

void PlayerData::SetWeaponData(int id, WeaponData data) { my_GameData.WeaponDatas[id] = data; }

void PlayerData::RecordInstallDay() {
  // Written only when absent, so later starts keep the first date.
  if (!store_file.Has(install_time)) store_file.SetString(install_time, NowLocal().ToIso8601());
}

int PlayerData::GetDayOfInstallation() const {
  eng::LocalDateTime now = NowLocal();
  int64_t today = DayNumber(now.unixSeconds, now.utcOffsetMinutes);
  // A missing or unreadable date leaves this at today, which gives day 0.
  int64_t installDay = today;
  if (store_file.Has(install_time)) {
    std::string text = store_file.GetString(install_time);
    if (auto parsed = eng::ParseIso8601(text)) {
      // The saved date is counted with its own offset, and days are calendar days: installed at
      // 23:00 and opened at 01:00, the game is on day 1 after two hours.
      installDay = DayNumber(parsed->first, parsed->second);
    } else {
      eng::Log::Warning(SaveName() + ": install_time \"" + text + "\" is not a date and time; counting today as day 0");
    }
  }
  // A clock set back before the install day counts as the install day.
  return static_cast<int>(std::clamp<int64_t>(today - installDay, 0, std::numeric_limits<int>::max()));
}

// Asking also records the day, so a second call with the same day returns false.
bool PlayerData::IsTodayFirstLogin(int day) {
  auto days = Load<std::vector<int32_t>>(today_first_login, {});
  if (std::find(days.begin(), days.end(), day) != days.end()) return false;
  days.push_back(day);
  Save(today_first_login, days);
  return true;
}

std::array<int32_t, 7> PlayerData::GetSignDate() const {
  auto saved = Load<std::vector<int32_t>>(signPath, {});
  std::array<int32_t, 7> dates{};
  // An empty list is normal before the first sign-in and gets no warning.
  if (!saved.empty() && saved.size() != dates.size())
    eng::Log::Warning(SaveName() + ": " + signPath + " holds " + std::to_string(saved.size()) +
                      " days instead of 7; missing days read as 0");
  // The shorter length bounds the copy: 5 saved days fill the first five places and leave two at
  // 0, and of 9 only the first 7 are used.
  std::copy_n(saved.begin(), std::min(saved.size(), dates.size()), dates.begin());
  return dates;
}

void PlayerData::SetSignDate(const std::array<int32_t, 7>& dates) { Save(signPath, dates); }

// The empty braces make an array of seven zeros.
void PlayerData::ResetSignDate() { SetSignDate({}); }

namespace {
// True when both hold the same tasks under the same names and types, so one
// can be copied over the other value by value.
bool SameTasks(const TaskDataMap& a, const TaskDataMap& b) {
  // Equal sizes come first, because the loop below checks only the end of a. Maps are sorted by
  // key, so walking both in step compares matching entries.
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second.size() != j->second.size()) return false;
    for (auto k = i->second.begin(), l = j->second.begin(); k != i->second.end(); ++k, ++l)
      if (k->first != l->first) return false;
  }
  return true;
}
}  // namespace

// Keeps a copy in memory for the next SaveData. When the tasks are the same as last time, only
// their values are overwritten, which avoids rebuilding the map on each report.
void PlayerData::SaveTask(const TaskDataMap& map) {
  if (SameTasks(pendingTasks_, map)) {
    auto to = pendingTasks_.begin();
    for (auto from = map.begin(); from != map.end(); ++from, ++to) {
      // Walking in step without comparing keys relies on SameTasks having just found them equal.
      auto entry = to->second.begin();
      for (const auto& [type, data] : from->second) (entry++)->second = data;
    }
  } else {
    pendingTasks_ = map;
  }
  tasksPending_ = true;
}

TaskDataMap PlayerData::LoadTask() const {
  // Read back as saved, so a report not yet on disk reads as it will load.
  if (tasksPending_) return TaskDataMapFromJson(TaskDataMapToJson(pendingTasks_), SaveName());
  return TaskDataMapFromJson(store_file.Get(task_data), SaveName());
}

void PlayerData::SaveNowTime() { playBeginTime = eng::Time::HasCurrent() ? static_cast<float>(eng::Time::time()) : 0.0f; }

void PlayerData::RegistEarningData() {
  // Only missing keys are filled in; overwriting an existing time would wipe out the time spent
  // away before it is counted.
  if (!store_file.Has(secEarning)) store_file.SetString(secEarning, "0");
  if (!store_file.Has(offline_time)) SaveOfflineTime();
  SaveData();
}

void PlayerData::SaveOfflineTime() { store_file.SetString(offline_time, std::to_string(NowStamp())); }

void PlayerData::SaveSecondEarning(const std::string& data) {
  // The text is stored as given, so it is tested with the same parser that GetSecondEarning uses.
  if (!ParseDecimal<uint64_t>(data)) {
    eng::Log::Error("PlayerData.SaveSecondEarning: \"" + data + "\" is not an unsigned decimal; nothing changed");
    return;
  }
  store_file.SetString(secEarning, data);
}

uint64_t PlayerData::GetSecondEarning() const {
  std::string text = store_file.GetString(secEarning, "0");
  auto value = ParseDecimal<uint64_t>(text);
  if (!value) {
    eng::Log::Warning(SaveName() + ": secEarning \"" + text + "\" is not a number; earning 0 a second");
    return 0;
  }
  return *value;
}

// Works out the pot without storing it. The caller must keep the result and then call
// SaveOfflineTime, or the same seconds would be added again next time.
uint64_t PlayerData::GetOfflineEarning() const {
  int64_t now = NowStamp();
  int64_t since = now;
  if (store_file.Has(offline_time)) {
    std::string text = store_file.GetString(offline_time);
    if (auto saved = ParseDecimal<int64_t>(text)) since = *saved;
    else eng::Log::Warning(SaveName() + ": offline_time \"" + text + "\" is not a time; no time away counted");
  }
  // A clock set back counts as no time away.
  int64_t elapsedMs = 0;
  // Reached only with now after since, so the difference can overflow only when the saved time is
  // far below zero; it then counts as the longest time.
  if (now > since && __builtin_sub_overflow(now, since, &elapsedMs)) elapsedMs = std::numeric_limits<int64_t>::max();
  // Part seconds are cut off: 1999 ms counts as 1 second.
  uint64_t seconds = std::min<uint64_t>(static_cast<uint64_t>(elapsedMs / 1000), kMaxOfflineSeconds);
  uint64_t perSecond = GetSecondEarning();
  uint64_t pot = SaturatingAdd(my_GameData.offlineEarning, SaturatingMul(seconds, perSecond));
  // The cap covers the old pot too. At 5 a second, a pot of 2900 and 90 seconds away give 3350,
  // cut to 600 * 5 = 3000. After a drop in the rate the result can therefore be less than the
  // stored pot.
  return std::min(pot, SaturatingMul(kMaxOfflineSeconds, perSecond));
}

void PlayerData::PlaySound(const std::string& name) const {
  // A set soundPlayer takes the place of the audio manager; with neither, the sound is skipped.
  if (soundPlayer) {
    soundPlayer(name);
    return;
  }
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play(name, 1.0f, false);
}

}  // namespace qb
