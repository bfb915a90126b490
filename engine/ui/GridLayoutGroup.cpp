/*
 * Arranges the active children in equal cells. The overload without arguments measures its own
 * rectangle, hands it to the other, then syncs the children; the other only leaves pending
 * positions, so its caller must sync them afterwards.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

void GridLayoutGroup::ApplyLayout() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  ApplyLayout(self->rect());
  for (Transform* child : self->children())
    if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->SyncLayout();
}

void GridLayoutGroup::ApplyLayout(const Rect& r) {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  std::vector<RectTransform*>& cells = cells_;
  cells.clear();
  for (Transform* child : self->children())
    if (auto* rt = dynamic_cast<RectTransform*>(child); rt && rt->gameObject()->activeSelf()) cells.push_back(rt);
  if (cells.empty()) return;
  const int n = static_cast<int>(cells.size());
  const float padH = padding.x + padding.y, padV = padding.z + padding.w;
  auto fitting = [](float space, float cell, float gap) {
    // A row of k cells has only k - 1 gaps, so one gap is added to the space before dividing: 320
    // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small bias keeps rounding
    // from losing an exact fit.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
  };
  int cols, rows;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    // Rounds up so a partly filled last row counts: 7 children in 3 columns need 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = (n + rows - 1) / rows;
  } else if (startAxis == Axis::Horizontal) {
    cols = std::min(n, fitting(r.width - padH, cellSize.x, spacing.x));
    rows = (n + cols - 1) / cols;
  } else {
    rows = std::min(n, fitting(r.height - padV, cellSize.y, spacing.y));
    cols = (n + rows - 1) / rows;
  }
  const float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
  const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  // The anchors are declared row by row, three to a row, so MiddleRight (5) splits into ax 2 and
  // ay 1. Halved, these give the share of leftover space placed before the block.
  const int ax = static_cast<int>(childAlignment) % 3, ay = static_cast<int>(childAlignment) / 3;
  const float startX = padding.x + (r.width - padH - blockW) * (ax * 0.5f);
  const float startY = padding.z + (r.height - padV - blockH) * (ay * 0.5f);
  const bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int cx = startAxis == Axis::Horizontal ? i % cols : i / rows;
    int cy = startAxis == Axis::Horizontal ? i / cols : i % rows;
    if (flipX) cx = cols - 1 - cx;
    if (flipY) cy = rows - 1 - cy;
    RectTransform* c = cells[i];
    // With both anchors on one point, the size delta is the cell's whole size whatever the parent
    // measures.
    c->anchorMin = c->anchorMax = glm::vec2(0.0f, 1.0f);
    c->set_sizeDelta(cellSize);
    // Measured from the parent's top-left corner, down.
    float x = startX + cx * (cellSize.x + spacing.x);
    float y = startY + cy * (cellSize.y + spacing.y);
    c->SetAnchoredPending({x + cellSize.x * c->pivot.x, -(y + cellSize.y * (1.0f - c->pivot.y))});
  }
}

}  // namespace eng
