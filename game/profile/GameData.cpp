/*
 * Turns the profile record into JSON and back. Writing puts each field under its own name, and
 * maps become objects whose keys are decimal text. Reading starts from a default record and lets a
 * Reader overwrite the fields it can use, so a bad field costs a warning rather than the whole
 * save. FromJson then corrects counts and a level that parsed but are out of range. The names in
 * ToJson and FromJson must stay the same, or a saved value would be taken as missing on the next
 * load.
 */
#include "game/profile/GameData.h"

#include "engine/core/Log.h"

#include <charconv>
#include <limits>
#include <optional>

namespace qb {
namespace {

using nlohmann::json;

// The whole text must be the number: "12" gives 12, while "12a", " 12" and an empty key give
// nothing.
std::optional<int32_t> ParseKey(const std::string& key) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return value;
}

// Checks the range before narrowing, so a large value is refused instead of wrapping. A number
// with a fraction part, even 3.0, is not an integer here.
std::optional<int32_t> AsInt32(const json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  // The JSON parser stores non-negative integers as unsigned. They need their own test, since one
  // past the signed 64-bit range would turn negative if read as int64_t.
  if (value.is_number_unsigned()) {
    auto v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(v);
  }
  auto v = value.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(v);
}

std::optional<uint64_t> AsUInt64(const json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>();
  // A non-negative value can also be held as signed when the JSON was built in code rather than
  // parsed.
  if (value.is_number_integer() && value.get<int64_t>() >= 0) return static_cast<uint64_t>(value.get<int64_t>());
  return std::nullopt;
}

// Reads the fields of one saved record, warning about each one it cannot use.
class Reader {
 public:
  // Keeps a reference to the object, which must outlive the Reader.
  Reader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

  // Null means the field is absent, or that the record is no object. The readers below then leave
  // their output alone without a warning.
  const json* Field(const char* name) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }

  // The output is also the fallback: it is written only on success, so the warning prints the
  // value that stays in force.
  void Int(const char* name, int32_t& out) {
    if (const json* v = Field(name)) {
      if (auto i = AsInt32(*v)) out = *i;
      else Warn(name, "is not a 32-bit integer", std::to_string(out));
    }
  }
  void UInt64(const char* name, uint64_t& out) {
    if (const json* v = Field(name)) {
      if (auto i = AsUInt64(*v)) out = *i;
      else Warn(name, "is not an unsigned 64-bit integer", std::to_string(out));
    }
  }
  void Bool(const char* name, bool& out) {
    if (const json* v = Field(name)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Warn(name, "is not true or false", out ? "true" : "false");
    }
  }

  // A JSON object keyed by decimal integers; `item` reads one value and
  // returns false when it cannot, and that entry alone is dropped.
  template <class Key, class Value, class ReadItem>
  void Map(const char* name, std::map<Key, Value>& out, ReadItem item) {
    const json* v = Field(name);
    if (!v) return;
    if (!v->is_object()) {
      Warn(name, "is not a map", "an empty one");
      return;
    }
    // Separate from Map so that a map inside a map can be read with the same rules, as
    // PropCountMap does.
    Items(*v, name, out, item);
  }

  template <class Key, class Value, class ReadItem>
  void Items(const json& object, const std::string& label, std::map<Key, Value>& out, ReadItem item) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      auto key = ParseKey(it.key());
      Value value{};
      // The key is tested first, so the item reader does not run for a bad key. The value is new
      // for each entry, so one left half filled by a failed read is thrown away.
      if (!key || !item(it.value(), value)) {
        eng::Log::Warning(where_ + ": GameData." + label + "[" + it.key() + "] cannot be read; dropped");
        continue;
      }
      // Keys that differ as text but not as numbers, such as "1" and "01", land on one entry and
      // the later one wins. An enum key is not checked against the named values.
      out[static_cast<Key>(*key)] = std::move(value);
    }
  }

  void Warn(const std::string& name, const std::string& problem, const std::string& fallback) {
    eng::Log::Warning(where_ + ": GameData." + name + " " + problem + "; using " + fallback);
  }

 private:
  const json& object_;
  std::string where_;
};

// A count of zero or more in decimal text, with an optional "+".
bool IsCountText(const std::string& text) {
  // For "+7" parsing starts at the 7, because from_chars does not accept a plus sign. A lone "+"
  // leaves nothing to parse and is refused below.
  std::size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
  if (start == text.size()) return false;
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  // Text past the signed 64-bit range sets the error, so it is refused too.
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// All three levels must be present and readable, or the weapon is dropped as a whole.
bool ReadWeapon(const json& v, WeaponData& out) {
  if (!v.is_object()) return false;
  for (auto [name, field] : {std::pair{"Dmg", &out.Dmg}, {"Recoil", &out.Recoil}, {"Speed", &out.Speed}}) {
    auto it = v.find(name);
    if (it == v.end()) return false;
    auto level = AsInt32(*it);
    if (!level) return false;
    *field = *level;
  }
  return true;
}

bool ReadRoom(const json& v, BaseRoom& out) {
  if (!v.is_object()) return false;
  auto unlocked = v.find("unLockde");
  auto level = v.find("curLevel");
  // The type is checked before the value is taken, because get<bool> throws on any other type.
  if (unlocked == v.end() || !unlocked->is_boolean() || level == v.end()) return false;
  auto l = AsInt32(*level);
  if (!l) return false;
  out.unLockde = unlocked->get<bool>();
  out.curLevel = *l;
  return true;
}

template <class Key, class Value, class Write>
json WriteMap(const std::map<Key, Value>& map, Write write) {
  json out = json::object();
  // The cast lets enum keys and integer keys share this code; both are written as numbers, the
  // form ParseKey reads back.
  for (const auto& [key, value] : map) out[std::to_string(static_cast<int64_t>(key))] = write(value);
  return out;
}

}  // namespace

std::string PropTypeText(PropType type) {
  switch (type) {
    case PropType::Score: return "Score";
    case PropType::Gold: return "Gold";
    case PropType::Diamond: return "Diamond";
    case PropType::Weapon: return "Weapon";
    case PropType::Skin: return "Skin";
  }
  // A save can bring in a type with no name above; it is shown by its number.
  return std::to_string(static_cast<int32_t>(type));
}

json GameData::ToJson() const {
  json out = json::object();
  out["PropCountMap"] = WriteMap(PropCountMap, [](const auto& counts) {
    // The counts nest two deep, type first and then sub id, so a count of 250 has the form {"1":
    // {"0": "250"}}. It stays text, as in memory.
    return WriteMap(counts, [](const std::string& count) { return json(count); });
  });
  out["WeaponDatas"] = WriteMap(WeaponDatas, [](const WeaponData& w) {
    return json{{"Dmg", w.Dmg}, {"Recoil", w.Recoil}, {"Speed", w.Speed}};
  });
  out["isFirstPlay"] = isFirstPlay;
  out["NowLevel"] = NowLevel;
  out["NowSkinId"] = NowSkinId;
  out["NowWeaponId"] = NowWeaponId;
  out["BaseRoomUpGradeData"] = WriteMap(BaseRoomUpGradeData, [](const BaseRoom& room) {
    return json{{"unLockde", room.unLockde}, {"curLevel", room.curLevel}};
  });
  out["offlineEarning"] = offlineEarning;
  out["onlineEarning"] = onlineEarning;
  out["signDate"] = signDate;
  out["lastSignDate"] = lastSignDate;
  out["mondayNum"] = mondayNum;
  out["isRewardAK"] = isRewardAK;
  out["isRewardLottery"] = isRewardLottery;
  out["lotteryNum"] = lotteryNum;
  out["adLotteryNum"] = adLotteryNum;
  out["lastDay"] = lastDay;
  return out;
}

GameData GameData::FromJson(const json& json, const std::string& where) {
  GameData data;
  if (!json.is_object()) {
    eng::Log::Warning(where + ": the profile record is not an object; starting a new profile");
    return data;
  }
  Reader r(json, where);
  // One unreadable count must not cost the player the others of its kind.
  r.Map("PropCountMap", data.PropCountMap, [&](const nlohmann::json& v, std::map<int32_t, std::string>& counts) {
    // False drops the whole type. Once the type is an object the answer is true, even if some of
    // its counts were dropped.
    if (!v.is_object()) return false;
    r.Items(v, "PropCountMap", counts, [](const nlohmann::json& count, std::string& out) {
      if (!count.is_string()) return false;
      out = count.get<std::string>();
      return true;
    });
    return true;
  });
  // A hand-edited or foreign count ("-5", "abc") must not reach the shops as
  // a debt or break every later purchase; it reads as none.
  for (auto& [type, counts] : data.PropCountMap)
    for (auto& [sub, count] : counts)
      if (!IsCountText(count)) {
        // Warn before overwriting, since the message quotes the rejected text.
        r.Warn("PropCountMap[" + std::to_string(static_cast<int32_t>(type)) + "][" + std::to_string(sub) + "]",
               "\"" + count + "\" is not a count of zero or more", "\"0\"");
        count = "0";
      }
  r.Map("WeaponDatas", data.WeaponDatas, ReadWeapon);
  r.Bool("isFirstPlay", data.isFirstPlay);
  r.Int("NowLevel", data.NowLevel);
  // Tested after the read, so it catches a stored integer such as 0 or 52; a missing level is
  // already 1.
  if (data.NowLevel < 1 || data.NowLevel > kLevelCount) {
    r.Warn("NowLevel", std::to_string(data.NowLevel) + " is outside 1.." + std::to_string(kLevelCount), "1");
    data.NowLevel = 1;
  }
  // These ids are not checked here; PlayerData::CheckIdsAgainstTables compares them with the table
  // sizes.
  r.Int("NowSkinId", data.NowSkinId);
  r.Int("NowWeaponId", data.NowWeaponId);
  r.Map("BaseRoomUpGradeData", data.BaseRoomUpGradeData, ReadRoom);
  // A negative amount is not unsigned, so it is refused and the field stays 0.
  r.UInt64("offlineEarning", data.offlineEarning);
  r.UInt64("onlineEarning", data.onlineEarning);
  r.Int("signDate", data.signDate);
  r.Int("lastSignDate", data.lastSignDate);
  r.Int("mondayNum", data.mondayNum);
  r.Bool("isRewardAK", data.isRewardAK);
  r.Bool("isRewardLottery", data.isRewardLottery);
  r.Int("lotteryNum", data.lotteryNum);
  r.Int("adLotteryNum", data.adLotteryNum);
  r.Int("lastDay", data.lastDay);
  return data;
}

}  // namespace qb
