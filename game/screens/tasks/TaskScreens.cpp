#include "game/screens/ScreenComponents.h"

#include "game/core/ui/Form.h"
#include "game/screens/tasks/TaskItem.h"
#include "game/screens/tasks/TaskTag.h"
#include "game/screens/tasks/TaskView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace qb {

void RegisterTaskScreens() {
  auto& types = eng::TypeRegistry::Get();
  types.Register<TaskViewContent>("TaskViewContent");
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
