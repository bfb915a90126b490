#pragma once

namespace eng {
class RectTransform;
}

namespace qb {

// Small layout helpers shared by the screens.
namespace UITools {
// Stretches the rectangle over its parent: anchors at the corners, no offsets.
// A null rectangle is ignored.
void FillRectTransform(eng::RectTransform* rect);
}  // namespace UITools

}  // namespace qb
