#include "game/screens/tasks/TaskItem.h"

#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/kits/ConverTool.h"
#include "game/profile/PlayerData.h"
#include "game/profile/PropType.h"
#include "game/rewards/TaskCenter.h"
#include "game/screens/tasks/TaskView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace qb {
namespace {

constexpr float kBarLength = 84.0f;

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

TaskCenter* Centre() { return TaskCenter::HasInstance() ? TaskCenter::Instance() : nullptr; }

// The row's achievement entry; none for a row the centre did not register
// (another task type, or a second row of the same pair), asked without the
// centre's error so a screen refresh stays quiet.
TaskData* Entry(const Struct_Task& row) {
  TaskCenter* centre = Centre();
  const auto name = static_cast<TaskName>(row.type);
  if (!centre || centre->GetTaskID(name, TaskType::Achievement) == 0) return nullptr;
  return centre->GetTaskData(name, TaskType::Achievement);
}

}  // namespace

void TaskItem::Init(const Struct_Task* row, TaskView* owner) {
  data = row;
  view = owner;
  if (!row) return;
  if (taskName) taskName->set_text(row->taskName);
  if (icon) {
    if (ResourceMgr* resources = ResourceMgr::Instance()) icon->sprite = resources->GetSprite(row->icon);
    icon->SetNativeSize();
  }
  if (rewardText) rewardText->set_text("+" + ConverTool::ToK(std::to_string(row->rewardCount)));
}

float TaskItem::Refresh() {
  SetActive(btnUndone, false);
  SetActive(btnReceive, false);
  SetActive(btnDone, false);
  SetActive(mask, false);
  if (!data) return 0.0f;
  TaskData* entry = Entry(*data);
  if (!entry) {
    // Nothing counts towards it, so there is nothing to show or pay.
    gameObject()->SetActive(false);
    return 0.0f;
  }
  const auto need = static_cast<int64_t>(data->needCount);
  const int64_t progress = std::min(entry->now_count, need);
  if (countText)
    countText->set_text(ConverTool::ToK(std::to_string(progress)) + "/" + ConverTool::ToK(std::to_string(need)));
  // A target of 0 is reached from the start.
  const float ratio = need > 0 ? static_cast<float>(progress) / static_cast<float>(need) : 1.0f;
  if (fill) fill->set_fillAmount(ratio);
  if (edge) edge->set_anchoredPosition({(std::min(ratio, 1.0f) - 1.0f) * kBarLength, 0.0f});
  gameObject()->SetActive(true);
  if (progress < need) {
    SetActive(btnUndone, true);
  } else if (entry->finish_count <= 0) {
    SetActive(btnReceive, true);
  } else {
    SetActive(btnDone, true);
    SetActive(mask, true);
    gameObject()->SetActive(false);
  }
  NotificationMgr::Instance().PostNotification(Notifications::RefreshGold);
  return ratio;
}

bool TaskItem::CanReceive() const {
  if (!data) return false;
  TaskData* entry = Entry(*data);
  return entry && entry->finish_count <= 0 && entry->now_count >= static_cast<int64_t>(data->needCount);
}

void TaskItem::OnClickReceive() {
  // A second tap in the same frame, or a tap on a stale item, pays nothing.
  if (!CanReceive()) return;
  const auto type = static_cast<PropType>(data->prop_id);
  PlayerData::Instance().AddPropCount(type, std::to_string(data->rewardCount), 0);
  Centre()->SetFinishTask(static_cast<TaskName>(data->type), TaskType::Achievement);
  if (MainFormLayer* layer = MainFormLayer::Instance()) {
    eng::Transform* target = nullptr;
    const int slot = static_cast<int>(data->prop_id) - 1;
    if (view && slot >= 0 && slot < static_cast<int>(view->coinTrs.size())) target = view->coinTrs[slot].get();
    layer->GetRewardUIEffect(static_cast<int>(data->prop_id), transform()->position(), target, {});
  }
  Refresh();
}

}  // namespace qb
