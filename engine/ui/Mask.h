#pragma once

#include "engine/core/Component.h"

namespace eng {

// Clips everything beneath to this object's rectangle, for drawing and for
// the pointer (a scroll list's viewport). With showMaskGraphic off, its own
// graphic only defines the area and is not drawn.
class Mask : public Component {
 public:
  bool showMaskGraphic = true;
};

}  // namespace eng
