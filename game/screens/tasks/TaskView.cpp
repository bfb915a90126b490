#include "game/screens/tasks/TaskView.h"

#include "game/config/Tables.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/screens/tasks/TaskItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace qb {

void TaskView::Awake() {
  Form::Awake();
  LocaliseLabels();
  MakeItems();
}

void TaskView::MakeItems() {
  items.clear();
  TaskItem* original = taskItem.get();
  if (!original) return;
  eng::Transform* list = original->transform()->parent();
  for (std::size_t i = 0; i < Struct_Task::Count(); ++i) {
    TaskItem* item = eng::Instantiate(original, list);
    item->gameObject()->set_name("TaskItem" + std::to_string(i + 1));
    item->Init(Struct_Task::Row(i), this);
    items.emplace_back(item);
  }
  original->gameObject()->SetActive(false);
}

// The template's captions are English; the Chinese build shows its own.
void TaskView::LocaliseLabels() {
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Panel/Title", "任务"},
      {"Panel/List/Content/TaskItem/BtnUndone/Label", "进行中"},
      {"Panel/List/Content/TaskItem/BtnReceive/Label", "领取"},
      {"Panel/List/Content/TaskItem/BtnDone/Label", "已领取"},
  };
  for (const auto& [path, caption] : labels) {
    eng::Transform* found = transform()->Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

void TaskView::OnOpen() {
  Form::OnOpen();
  ScrollToTop();
}

void TaskView::OnReset() { Refresh(); }

// The list is laid out first: a scroller that clamps a list whose places
// are not yet worked out would keep it scrolled off its top.
void TaskView::ScrollToTop() {
  eng::ScrollRect* list = scroll.get();
  if (!list || !list->content) return;
  eng::Canvas::ForceUpdateCanvases();
  list->StopMovement();
  list->content->set_anchoredPosition({list->content->anchoredPosition().x, 0.0f});
}

void TaskView::Refresh() {
  std::vector<std::pair<TaskItem*, float>> unfinished;
  std::vector<TaskItem*> done;
  for (const auto& ref : items) {
    TaskItem* item = ref.get();
    if (!item) continue;
    const float ratio = item->Refresh();
    if (ratio < 1.0f)
      unfinished.emplace_back(item, ratio);
    else
      done.push_back(item);
  }
  // Each goes to the top in turn, so the last one moved, the most advanced,
  // ends up first; then the reached ones go above them all.
  std::stable_sort(unfinished.begin(), unfinished.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [item, ratio] : unfinished) item->transform()->SetAsFirstSibling();
  for (TaskItem* item : done) item->transform()->SetAsFirstSibling();
}

void TaskView::OnClickBack() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::HomeView, true, {});
}

}  // namespace qb
