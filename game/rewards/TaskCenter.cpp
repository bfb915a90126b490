/*
 * Builds the task counters from the task table and the saved profile, and hands them back to
 * PlayerData when they change. A report goes from the static FinishTask over the bus to the base
 * class's handler, which raises the counters and calls SaveData here. That call only updates the
 * profile in memory; SetFinishTask also writes the file.
 */
#include "game/rewards/TaskCenter.h"

#include "game/config/Tables.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/profile/PlayerData.h"

#include <string>

namespace qb {

void TaskCenter::FinishTask(TaskName name, int64_t count) { PostFinishTask(name, count); }

// Zero can mean "no entry" because table rows count from 1. In-level entries carry id 0 too, so
// they look the same to callers.
int TaskCenter::GetTaskID(TaskName name, TaskType type) {
  auto byName = taskDataMap.find(name);
  if (byName == taskDataMap.end()) return 0;
  auto entry = byName->second.find(type);
  return entry == byName->second.end() ? 0 : entry->second.id;
}

TaskDataMap TaskCenter::LoadSaveData() { return PlayerData::Instance().LoadTask(); }

void TaskCenter::InitData() {
  const std::string file = Struct_Task::GetCSVFile();
  for (std::size_t i = 1; i <= Struct_Task::Count(); ++i) {
    const Struct_Task& row = *Struct_Task::DatasList[i - 1];
    const std::string where = file + " row " + std::to_string(i);
    auto name = static_cast<TaskName>(row.type);
    auto type = static_cast<TaskType>(row.sub_id);
    // The task screen shows a row through its Achievement entry; a row of
    // another type could never be shown or paid.
    if (type != TaskType::Achievement) {
      eng::Log::Warning(where + ": task type " + std::to_string(row.sub_id) +
                        " is not an achievement (4); the task is skipped");
      continue;
    }
    // The first row of a pair wins. Init empties taskDataMap beforehand; otherwise a second Init
    // would find the rows already registered and skip them.
    if (int owner = GetTaskID(name, type)) {
      eng::Log::Warning(where + ": task " + TaskNameText(name) + " with type " + std::to_string(row.sub_id) +
                        " is already registered by row " + std::to_string(owner) + "; the task is skipped");
      continue;
    }
    // Only the counts come from the save. The id is set again from the row's position, so a stored
    // id from another table order has no effect.
    TaskData data = GetSaveData(name, type);
    data.id = static_cast<int32_t>(i);
    AddTask(name, type, data);
  }
}

void TaskCenter::SaveData() { PlayerData::Instance().SaveTask(taskDataMap); }

void TaskCenter::RegisterReceiver() {
  // Init may be called again; the flag keeps it from registering a second delegate.
  if (listening_) return;
  NotificationMgr::Instance().RegisterNotification(
      Notifications::FinishTask,
      NotificationDelegate(this, "FinishTask", [this](NotificationArgs* arg) { FinishTask(arg); }));
  listening_ = true;
}

int64_t TaskCenter::GetNeedCount(TaskName name, TaskType type) {
  int id = GetTaskID(name, type);
  if (id <= 0) return 0;
  // Ids count from 1 and rows from 0: id 3 reads row 2.
  const Struct_Task* row = Struct_Task::Row(static_cast<std::size_t>(id - 1));
  return row ? row->needCount : 0;
}

void TaskCenter::SetFinishTask(TaskName name, TaskType type) {
  TaskData* data = GetTaskData(name, type);
  if (!data) return;
  data->finish_count += 1;
  // The map must reach the profile before the profile is written, or the file would miss the
  // reward just counted.
  SaveData();
  PlayerData::Instance().SaveData();
}

void TaskCenter::InitInstantTask(const std::vector<TaskName>& task_name_array) {
  ClearInstantTask(task_name_array);
  PlayerData::Instance().SaveNowTime();
  for (TaskName name : task_name_array) AddTask(name, TaskType::Instant, TaskData{});
  // The profile's copy takes the level's tasks now, so the fight's reports
  // only write counts into it.
  SaveData();
}

// Touches only the listed names, and of those only the Instant entry, so achievement progress
// stays. The name itself remains in the map even when its last entry goes.
void TaskCenter::ClearInstantTask(const std::vector<TaskName>& task_name_array) {
  for (TaskName name : task_name_array) {
    auto byName = taskDataMap.find(name);
    if (byName != taskDataMap.end()) byName->second.erase(TaskType::Instant);
  }
}

}  // namespace qb
