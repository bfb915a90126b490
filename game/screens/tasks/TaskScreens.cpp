/*
 * Registers the task screen's components by name and adds a "tasks" entry to the summary.
 * TasksSummary walks the task table and looks up the centre's progress for each row, counting
 * rewards ready to take and rewards taken; with no centre both counts stay 0. The registered names
 * link the templates to members, so renaming one side alone breaks the link.
 */
#include "game/screens/ScreenComponents.h"

#include "game/config/Tables.h"
#include "game/core/ui/Form.h"
#include "game/rewards/TaskCenter.h"
#include "game/screens/tasks/TaskItem.h"
#include "game/screens/tasks/TaskTag.h"
#include "game/screens/tasks/TaskView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Summary.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace qb {
namespace {

// What the task screen would offer: achievements reached and not yet paid,
// and those paid.
nlohmann::json TasksSummary() {
  int claimable = 0, claimed = 0;
  TaskCenter* centre = TaskCenter::HasInstance() ? TaskCenter::Instance() : nullptr;
  for (std::size_t i = 0; centre && i < Struct_Task::Count(); ++i) {
    const Struct_Task& row = *Struct_Task::Row(i);
    const auto name = static_cast<TaskName>(row.type);
    // Ids are row numbers from 1, so the row at index 4 must own id 5. Rows of another task type,
    // or repeats of a name registered for an earlier row, do not match and are left out, which
    // keeps an achievement from being counted twice.
    if (centre->GetTaskID(name, TaskType::Achievement) != static_cast<int>(i + 1)) continue;
    const TaskData* entry = centre->GetTaskData(name, TaskType::Achievement);
    // Payment is checked before progress, since a paid task has usually reached its target too.
    // With a target of 10, progress 12 counts as claimable while unpaid and as claimed once paid;
    // an unpaid 7 counts as neither.
    if (entry->finish_count > 0)
      ++claimed;
    else if (entry->now_count >= static_cast<int64_t>(row.needCount))
      ++claimable;
  }
  return {{"claimable", claimable}, {"claimed", claimed}};
}

}  // namespace

void RegisterTaskScreens() {
  eng::Summary::Add("tasks", TasksSummary);
  auto& types = eng::TypeRegistry::Get();
  types.Register<TaskViewContent>("TaskViewContent");
  // The item's data and view are left out because TaskItem::Init supplies them at run time.
  types.Register<TaskItem>("TaskItem")
      .Field("taskName", &TaskItem::taskName)
      .Field("icon", &TaskItem::icon)
      .Field("rewardText", &TaskItem::rewardText)
      .Field("countText", &TaskItem::countText)
      .Field("fill", &TaskItem::fill)
      .Field("edge", &TaskItem::edge)
      .Field("btnUndone", &TaskItem::btnUndone)
      .Field("btnReceive", &TaskItem::btnReceive)
      .Field("btnDone", &TaskItem::btnDone)
      .Field("mask", &TaskItem::mask)
      .Method("OnClickReceive", &TaskItem::OnClickReceive);
  types.Register<TaskView>("TaskView")
      .Base<Form>()
      .Field("taskItem", &TaskView::taskItem)
      .Field("coinTrs", &TaskView::coinTrs)
      .Field("scroll", &TaskView::scroll)
      .Method("Refresh", &TaskView::Refresh)
      .Method("OnClickBack", &TaskView::OnClickBack);
  types.Register<TaskTag>("TaskTag")
      .Field("icon", &TaskTag::icon)
      .Field("m_text", &TaskTag::m_text)
      .Field("iconBg", &TaskTag::iconBg)
      .Field("textBg", &TaskTag::textBg)
      .Field("btn", &TaskTag::btn)
      .Field("moveTime", &TaskTag::moveTime)
      .Field("moveTimeText", &TaskTag::moveTimeText)
      .Field("iconLeftPointX", &TaskTag::iconLeftPointX)
      .Field("textLeftPointX", &TaskTag::textLeftPointX)
      .Field("toLeftTime", &TaskTag::toLeftTime)
      .Method("OnClickIcon", &TaskTag::OnClickIcon);
}

}  // namespace qb
