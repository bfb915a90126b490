/*
 * Converts the nested map of task counters to JSON and back. Writing turns both enum codes into
 * decimal text, because JSON object keys must be strings; reading parses them back one level at a
 * time. A damaged name loses its whole group and a damaged entry only itself, so the rest of the
 * progress survives.
 */
#include "game/profile/TaskData.h"

#include "engine/core/Log.h"

#include <charconv>
#include <optional>

namespace qb {
namespace {

// The whole text must be one number. from_chars stops at the first character it cannot use, so
// "12a" yields 12 with `end` before the "a" and is refused, as are empty text and a code beyond 32
// bits.
std::optional<int32_t> ParseCode(const std::string& text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// All three fields must be there and be JSON integers: 3 is accepted, 3.0 is not.
std::optional<TaskData> ReadEntry(const nlohmann::json& v) {
  if (!v.is_object()) return std::nullopt;
  auto id = v.find("id");
  auto now = v.find("now_count");
  auto finish = v.find("finish_count");
  if (id == v.end() || now == v.end() || finish == v.end()) return std::nullopt;
  if (!id->is_number_integer() || !now->is_number_integer() || !finish->is_number_integer()) return std::nullopt;
  // Counts past the signed 64-bit range are not ours.
  if ((now->is_number_unsigned() && now->get<uint64_t>() > INT64_MAX) ||
      (finish->is_number_unsigned() && finish->get<uint64_t>() > INT64_MAX))
    return std::nullopt;
  TaskData data;
  data.id = id->get<int32_t>();
  data.now_count = now->get<int64_t>();
  data.finish_count = finish->get<int64_t>();
  return data;
}

}  // namespace

nlohmann::json TaskDataMapToJson(const TaskDataMap& map) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, types] : map) {
    nlohmann::json& byType = out[std::to_string(static_cast<int32_t>(name))];
    // Set before the loop so that a name without types is saved as {}. Left as null, it would be
    // reported as unreadable on the next load.
    byType = nlohmann::json::object();
    for (const auto& [type, data] : types) {
      byType[std::to_string(static_cast<int32_t>(type))] = {
          {"id", data.id}, {"now_count", data.now_count}, {"finish_count", data.finish_count}};
    }
  }
  return out;
}

TaskDataMap TaskDataMapFromJson(const nlohmann::json& json, const std::string& where) {
  TaskDataMap map;
  // Null means nothing was saved, so it gives an empty map without a warning.
  if (json.is_null()) return map;
  if (!json.is_object()) {
    eng::Log::Warning(where + ": task_data is not a map; task progress starts empty");
    return map;
  }
  for (auto byName = json.begin(); byName != json.end(); ++byName) {
    auto name = ParseCode(byName.key());
    if (!name || !byName->is_object()) {
      eng::Log::Warning(where + ": task_data[" + byName.key() + "] cannot be read; dropped");
      continue;
    }
    for (auto byType = byName->begin(); byType != byName->end(); ++byType) {
      auto type = ParseCode(byType.key());
      auto entry = ReadEntry(*byType);
      if (!type || !entry) {
        eng::Log::Warning(where + ": task_data[" + byName.key() + "][" + byType.key() + "] cannot be read; dropped");
        continue;
      }
      // A code that matches no enumerator is kept, since both enums have an int32_t base and can
      // hold it.
      map[static_cast<TaskName>(*name)][static_cast<TaskType>(*type)] = *entry;
    }
  }
  return map;
}

}  // namespace qb
