#pragma once

#include "engine/core/Log.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/Singleton.h"
#include "game/profile/TaskData.h"
#include "game/profile/TaskName.h"
#include "game/profile/TaskType.h"

#include <cstdint>
#include <vector>

namespace qb {

// The counting half of the task centre, shared by any concrete centre: the
// entries by (name, type), start-up from the saved entries, and the receiver
// that advances every entry of a reported name.
template <class T>
class BaseTaskCenter : public MonoSingleton<T> {
 public:
  TaskDataMap taskDataMap;
  // The saved entries, only while Init runs.
  TaskDataMap savedDataMap;

  // Once, after the tables are loaded: loads the saved progress, registers
  // the task rows with it, and starts listening for reports. Called again it
  // starts over from the save.
  void Init() {
    savedDataMap = LoadSaveData();
    taskDataMap.clear();
    InitData();
    RegisterReceiver();
    savedDataMap.clear();
  }

  // The entry of the pair; null when there is none. A name with no entries
  // at all is a caller's mistake and is logged.
  TaskData* GetTaskData(TaskName name, TaskType type);

  void AddTask(TaskName name, TaskType type, TaskData data) { taskDataMap[name][type] = data; }

  // The FinishTask notification: (TaskName, 64-bit amount), the amount 1
  // when absent. Every entry of the name advances, whatever its type.
  void FinishTask(NotificationArgs* arg);

  TaskData GetSaveData(TaskName name, TaskType type) const {
    auto byName = savedDataMap.find(name);
    if (byName == savedDataMap.end()) return {};
    auto entry = byName->second.find(type);
    return entry == byName->second.end() ? TaskData{} : entry->second;
  }

  virtual int GetTaskID(TaskName name, TaskType type) = 0;
  virtual TaskDataMap LoadSaveData() = 0;
  virtual void InitData() = 0;
  virtual void SaveData() = 0;
  virtual void RegisterReceiver() = 0;
  virtual void SendReward(TaskName name, TaskType type) = 0;
  virtual void ClearTask(TaskName name, TaskType type) = 0;
  virtual int64_t GetNeedCount(TaskName name, TaskType type) = 0;

 protected:
  BaseTaskCenter() = default;
};

namespace task_detail {
// Reports come from the game's own posts (TaskName, int64_t), and from
// panels and scripts that pass plain integers; take any of them.
template <class V>
bool ReadInteger(const Boxed& box, V& out) {
  if (box.Is<V>()) out = box.As<V>();
  else if (box.Is<int64_t>()) out = static_cast<V>(box.As<int64_t>());
  else if (box.Is<int32_t>()) out = static_cast<V>(box.As<int32_t>());
  else if (box.Is<uint32_t>()) out = static_cast<V>(box.As<uint32_t>());
  else if (box.Is<uint64_t>()) out = static_cast<V>(box.As<uint64_t>());
  else return false;
  return true;
}
}  // namespace task_detail

template <class T>
TaskData* BaseTaskCenter<T>::GetTaskData(TaskName name, TaskType type) {
  auto byName = taskDataMap.find(name);
  if (byName == taskDataMap.end()) {
    eng::Log::Error("没有注册此任务：" + TaskNameText(name));
    return nullptr;
  }
  auto entry = byName->second.find(type);
  return entry == byName->second.end() ? nullptr : &entry->second;
}

template <class T>
void BaseTaskCenter<T>::FinishTask(NotificationArgs* arg) {
  if (!arg || arg->ParamCount() == 0) return;
  int32_t code = 0;
  if (arg->Params[0].Is<TaskName>()) code = static_cast<int32_t>(arg->Params[0].As<TaskName>());
  else if (!task_detail::ReadInteger(arg->Params[0], code)) {
    eng::Log::Warning("FinishTask: the first value is not a task name; report ignored");
    return;
  }
  int64_t count = 1;
  if (arg->ParamCount() > 1 && !task_detail::ReadInteger(arg->Params[1], count)) {
    eng::Log::Warning("FinishTask " + TaskNameText(static_cast<TaskName>(code)) +
                      ": the amount is not an integer; report ignored");
    return;
  }
  auto byName = taskDataMap.find(static_cast<TaskName>(code));
  if (byName == taskDataMap.end()) return;
  // Counters only grow.
  if (count < 0) {
    eng::Log::Warning("FinishTask " + TaskNameText(byName->first) + ": negative amount " + std::to_string(count) +
                      " ignored");
    return;
  }
  for (auto& [type, data] : byName->second) {
    if (__builtin_add_overflow(data.now_count, count, &data.now_count)) data.now_count = INT64_MAX;
  }
  SaveData();
}

// The game's task centre (a component singleton, kept across scene loads).
// Anything that sees a counted action calls TaskCenter::FinishTask, which
// goes over the event bus, so reporters need no centre. Progress is saved in
// the profile's "task_data" after every report; it reaches the disk with the
// next PlayerData::SaveData.
class TaskCenter : public BaseTaskCenter<TaskCenter> {
 public:
  TaskCenter() = default;

  using BaseTaskCenter<TaskCenter>::FinishTask;
  // Reports an action: posts FinishTask with the name and the amount.
  static void FinishTask(TaskName name, int64_t count);

  int GetTaskID(TaskName name, TaskType type) override;
  TaskDataMap LoadSaveData() override;
  // Registers one Achievement entry per task row, row i (1-based) getting
  // id i. Rows of another task type, and a second row for a pair already
  // registered, are skipped with a warning.
  void InitData() override;
  void SaveData() override;
  void RegisterReceiver() override;
  void SendReward(TaskName, TaskType) override {}
  void ClearTask(TaskName, TaskType) override {}
  // The target of the pair's task row; 0 without one.
  int64_t GetNeedCount(TaskName name, TaskType type) override;

  // Records that the pair's reward was taken, then saves the whole profile.
  void SetFinishTask(TaskName name, TaskType type);

  // A level starts: the names' in-level entries start again from zero, and
  // the profile notes the level's start time.
  void InitInstantTask(const std::vector<TaskName>& task_name_array);
  void ClearInstantTask(const std::vector<TaskName>& task_name_array);

 private:
  bool listening_ = false;
};

}  // namespace qb
