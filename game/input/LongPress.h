#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace qb {

// A flag on a touch area that is true while a pointer is held on it; the
// base rooms read it to keep collecting while the finger stays down.
class LongPress : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
 public:
  bool longPress = false;

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;
};

}  // namespace qb
