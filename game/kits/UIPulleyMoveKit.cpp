/*
 * Runs a carousel that glides to the nearest item on release and scales items by their place.
 * CalChildPos works out the content x that centres each item, FindClosestPos picks one and reports
 * its index, and Update moves the content there. IsTouch and IsUp hold the state: a press ends a
 * glide, a release starts one. Awake has to fill the container and cell width before positions are
 * worked out.
 */
#include "game/kits/UIPulleyMoveKit.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <cmath>
#include <limits>

namespace qb {
namespace {
// Where a refresh starts its glide from.
constexpr float kLeftX = 200;
// The neighbour's growth starts this far past the second item's position.
constexpr float kOffsetMargin = 5;
// Each step covers only a fraction of the remaining distance, so the glide needs this threshold to
// snap onto its target and end.
constexpr float kSettled = 0.01f;
constexpr float kCatEyesDelay = 0.1f;
}  // namespace

void UIPulleyMoveKit::Awake() {
  if (scrollView) {
    container = scrollView->content;
    // Centring the first item needs a positive content x, such as 300 for a 900 wide view and 300
    // wide cells. A bounded scroll view would pull the content back from there.
    scrollView->movementType = eng::ScrollRect::MovementType::Unrestricted;
  }
  if (grid) cellx = grid->cellSize.x;
  scale_delta = bigScale - smallScale;
  bottom2 = bottom + 300;
  CalChildPos(false);
}

void UIPulleyMoveKit::Init(CallBack handler) {
  if (handler) Keep(callback.Add(std::move(handler)));
  InitScale();
}

int UIPulleyMoveKit::ChildCount() const {
  return container ? static_cast<int>(container->childCount()) : 0;
}

void UIPulleyMoveKit::SetChildScale(int index, float scale) {
  // The count is 0 without a container, so this check also guards the dereference below.
  if (index < 0 || index >= ChildCount()) return;
  container->GetChild(index)->set_localScale(glm::vec3(scale));
}

float UIPulleyMoveKit::ViewportWidth() const {
  const eng::ScrollRect* view = scrollView.get();
  if (!view) return 0;
  if (const eng::RectTransform* port = view->viewport.get()) return port->rect().width;
  if (const auto* own = dynamic_cast<const eng::RectTransform*>(view->transform())) return own->rect().width;
  return 0;
}

float UIPulleyMoveKit::ContentX() const { return container ? container->anchoredPosition().x : 0; }

void UIPulleyMoveKit::SetContentX(float x) {
  if (!container) return;
  glm::vec2 p = container->anchoredPosition();
  p.x = x;
  container->set_anchoredPosition(p);
}

void UIPulleyMoveKit::CalChildPos(bool isRefresh) {
  childrenPos.clear();
  const float cell = grid ? grid->cellSize.x : cellx;
  const float step = cell + (grid ? grid->spacing.x : 0);
  const float first = ViewportWidth() / 2 - cell / 2;
  const int count = ChildCount();
  for (int k = 0; k < count; ++k) {
    // Viewport 900, cell 300 and spacing 20 give 300, -20, -340, and offset becomes -15.
    childrenPos.push_back(first - k * step);
    if (k == 0) {
      SetChildScale(0, bigScale);
      offset = first - step + kOffsetMargin;
    } else if (k < count - 1) {
      // The last item keeps the scale it has; InitScale sets it.
      SetChildScale(k, smallScale);
    }
  }
  if (isRefresh) {
    IsUp = true;
    // ToLeft must come first, because the search measures from the content's position after the
    // jump.
    ToLeft();
    targetPos = FindClosestPos(ContentX());
  }
}

float UIPulleyMoveKit::FindClosestPos(float current) {
  if (childrenPos.empty()) return current;
  float best = std::numeric_limits<float>::infinity();
  int index = 0;
  for (std::size_t k = 0; k < childrenPos.size(); ++k) {
    const float distance = std::fabs(childrenPos[k] - current);
    // Strictly less, so of two equally near items the lower index wins.
    if (distance < best) {
      best = distance;
      index = static_cast<int>(k);
    }
  }
  childIndex = index;
  // Handlers run even if the index has not changed, and before Update stores the new targetPos.
  callback.Invoke(childIndex);
  return childrenPos[static_cast<std::size_t>(index)];
}

void UIPulleyMoveKit::Update() {
  if (eng::Input::GetMouseButtonDown(0)) {
    IsUp = false;
    IsTouch = true;
  }
  if (eng::Input::GetMouseButtonUp(0)) {
    IsTouch = false;
    IsUp = true;
    targetPos = FindClosestPos(ContentX());
  }
  if (IsUp) {
    const float x = ContentX();
    // Capped at 1 so that a long frame lands on the target and does not overshoot. With stopSpeed
    // 10 and a 0.02 s frame, t is 0.2, and 200 moves to 180 on its way to 100.
    const float t = std::fmin(1.0f, stopSpeed * eng::Time::deltaTime());
    float next = x + (targetPos - x) * t;
    if (std::fabs(next - targetPos) < kSettled) {
      next = targetPos;
      IsUp = false;
    }
    SetContentX(next);
  }
  if (IsTouch || IsUp) ApplyCatEyes();
}

void UIPulleyMoveKit::ApplyCatEyes() {
  const int count = ChildCount();
  if (!isCatEyes || count == 0 || cellx == 0) return;
  const float x = ContentX();
  int a, b;
  if (x > offset && x < offset + cellx) {
    a = 0;
    b = 1;
  } else if (x < offset) {
    // With offset 5 and cellx 300, x = -100 gives k = 0 and sizes items 1 and 2, while x = -400
    // gives k = 1 and sizes items 2 and 3.
    const int k = static_cast<int>(std::floor((offset - x) / cellx));
    a = k + 1;
    b = k + 2;
  } else {
    return;
  }
  // Every item but the two being sized is at rest size: an item that was
  // in the middle before a jump (SetPosWithIndex) must not stay large.
  for (int k = 0; k < count; ++k)
    if (k != a && k != b) SetChildScale(k, smallScale);
  if (a < count) {
    const float local = container->GetChild(a)->localPosition().x;
    // Runs from smallScale at bottom to bigScale one cell further on. With scales 0.8 and 1.2 and
    // a 300 cell, 150 past bottom gives 1.0. Item b runs the opposite way, starting large at
    // bottom2.
    SetChildScale(a, scale_delta * ((x + local - bottom) / cellx) + (bigScale - scale_delta));
  }
  if (b < count) {
    const float local = container->GetChild(b)->localPosition().x;
    SetChildScale(b, bigScale - (x + local - bottom2) / cellx * scale_delta);
  }
}

void UIPulleyMoveKit::InitScale() {
  const int count = ChildCount();
  for (int k = 0; k < count; ++k) SetChildScale(k, k == 0 ? bigScale : smallScale);
}

void UIPulleyMoveKit::Refresh() { CalChildPos(true); }

void UIPulleyMoveKit::ToLeft() { SetContentX(kLeftX); }

void UIPulleyMoveKit::SetPosWithIndex(int index) {
  CalChildPos(false);
  if (index < 0 || static_cast<std::size_t>(index) >= childrenPos.size()) return;
  // Without this a glide still under way would drag the content back to its old target.
  IsUp = false;
  SetContentX(childrenPos[static_cast<std::size_t>(index)]);
  childIndex = index;
  callback.Invoke(index);
  // Update sizes items only during a touch or a glide, so a jump has to ask for the sizing itself.
  Invoke("ApplyCatEyes", kCatEyesDelay);
}

}  // namespace qb
