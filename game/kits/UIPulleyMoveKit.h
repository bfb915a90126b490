#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <vector>

namespace qb {

// A horizontal carousel: the player drags the scroll view's content with a
// finger and, on release, it glides until the item nearest the middle sits
// there; that item is then the chosen one and is drawn larger than the
// others. The scroll view moves the content while the finger is down; this
// kit only snaps, so the scroll view is left unrestricted and should have no
// inertia of its own. The grid's children are the items (at least one).
//
// Content set-up the arithmetic expects: the content anchored and pivoted at
// the viewport's left edge, cells centred on their own x, and `bottom` set
// to half the viewport's width less the cell width (the armoury's strips).
// Lives on a cached screen for the whole run.
class UIPulleyMoveKit : public eng::Component {
 public:
  using CallBack = std::function<void(int)>;

  float stopSpeed = 9;
  eng::Ref<eng::ScrollRect> scrollView;
  eng::Ref<eng::GridLayoutGroup> grid;
  bool isCatEyes = false;
  float bigScale = 1;
  float smallScale = 0.9f;
  eng::Ref<eng::RectTransform> container;
  // Told the index of the item that is, or is about to be, in the middle.
  eng::CallbackList<CallBack> callback;
  // For each item, the content x that puts it in the middle.
  std::vector<float> childrenPos;
  float targetPos = 0;
  bool IsUp = false;
  bool IsTouch = false;
  int childIndex = 0;
  float cellx = 0;
  float bottom = 106;
  float bottom2 = 0;
  float offset = 0;
  float scale_delta = 0;

  // Adds the handler (kept by this kit) and resets the scales.
  void Init(CallBack handler);
  // The first item at bigScale, the others at smallScale.
  void InitScale();
  // Recomputes the positions and glides from the left to the nearest item.
  void Refresh();
  // Puts item `index` in the middle at once and names it to the handler.
  void SetPosWithIndex(int index);
  void ToLeft();
  // The first item position nearest `current`; sets childIndex and tells the handler.
  float FindClosestPos(float current);
  // The centred item grows, its neighbour shrinks, by where the content is.
  void ApplyCatEyes();

  void Awake() override;
  void Update() override;

 private:
  void CalChildPos(bool isRefresh);
  float ViewportWidth() const;
  float ContentX() const;
  void SetContentX(float x);
  void SetChildScale(int index, float scale);
  int ChildCount() const;
};

}  // namespace qb
