#pragma once

#include "game/profile/TaskName.h"
#include "game/profile/TaskType.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace qb {

// One task counter: `id` is the 1-based task-table row it belongs to (0 for
// in-level entries), `now_count` the progress and `finish_count` how many
// times its reward was taken.
struct TaskData {
  int32_t id = 0;
  int64_t now_count = 0;
  int64_t finish_count = 0;

  friend bool operator==(const TaskData&, const TaskData&) = default;
};

// Every counter by task name, then by task type: one entry per pair.
using TaskDataMap = std::map<TaskName, std::map<TaskType, TaskData>>;

// The saved form under "task_data": {"<name>": {"<type>": {"id", "now_count",
// "finish_count"}}}. Reading drops, with a warning naming `where`, any entry
// it cannot read and keeps the rest.
nlohmann::json TaskDataMapToJson(const TaskDataMap& map);
TaskDataMap TaskDataMapFromJson(const nlohmann::json& json, const std::string& where);

}  // namespace qb
