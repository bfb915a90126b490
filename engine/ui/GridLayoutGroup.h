#pragma once

#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "engine/ui/Font.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {

class RectTransform;

// Places the active children in a grid of equal cells, in sibling order,
// filling rows (or columns) from a start corner. Runs in every layout pass.
class GridLayoutGroup : public Component {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f};
  glm::vec4 padding{0.0f};  // left, right, top, bottom
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // Sets the children's anchors, size and position now.
  void ApplyLayout();
  // The same inside a known own rectangle; positions settle in the layout pass that follows.
  void ApplyLayout(const Rect& own);

 private:
  // Reused by every layout pass, so laying out a grid each frame allocates nothing.
  std::vector<RectTransform*> cells_;
};

}  // namespace eng
