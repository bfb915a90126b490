#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace eng {
class ScrollRect;
class Transform;
}  // namespace eng

namespace qb {

class TaskItem;

// Marks the task list's content; the items are laid out beneath it.
class TaskViewContent : public eng::Component {};

// The task screen: one item per task row with its progress and one-time
// reward, the most advanced first and the reached ones above all. Opened
// from the home screen; cached for the whole run, refreshed at every open.
class TaskView : public Form {
 public:
  // The template the items are copied from; hidden once they are made.
  eng::Ref<TaskItem> taskItem;
  // Where the reward fly-in lands, by reward type: gold first, then diamonds.
  std::vector<eng::Ref<eng::Transform>> coinTrs;
  std::vector<eng::Ref<TaskItem>> items;
  // The list's scroller; it opens at the top.
  eng::Ref<eng::ScrollRect> scroll;

  void Awake() override;
  void OnOpen() override;
  void OnReset() override;

  // Refreshes every item and orders the list.
  void Refresh();
  void OnClickBack();

 private:
  void MakeItems();
  void LocaliseLabels();
  void ScrollToTop();
};

}  // namespace qb
