#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace qb {

struct Struct_Task;
class TaskView;

// One achievement of the task screen: its text, reward, progress bar and the
// not-done / claim / done buttons. The task screen makes one per task row
// from its template item when it is created; the item lives with the screen.
class TaskItem : public eng::Component {
 public:
  eng::Ref<eng::Text> taskName;
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> rewardText;
  eng::Ref<eng::Text> countText;
  eng::Ref<eng::Image> fill;
  // Sits at the end of the fill; the bar is 84 units long.
  eng::Ref<eng::RectTransform> edge;
  eng::Ref<eng::GameObject> btnUndone;
  eng::Ref<eng::GameObject> btnReceive;
  eng::Ref<eng::GameObject> btnDone;
  eng::Ref<eng::GameObject> mask;

  const Struct_Task* data = nullptr;
  eng::Ref<TaskView> view;

  // The receive button's click comes from the template, so a copy calls
  // its own item.
  void Init(const Struct_Task* row, TaskView* owner);
  // Shows the progress and the button for it; hides the item once its
  // reward is taken. Returns the progress ratio (1 and more: reached).
  float Refresh();
  // Pays the reward once, records it, flies the currency to the screen's
  // counter and refreshes (which hides the item).
  void OnClickReceive();

  // Whether the reward can be taken now.
  bool CanReceive() const;
};

}  // namespace qb
