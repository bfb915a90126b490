#pragma once

#include "engine/core/Component.h"

namespace qb {

// Slides a panel in from the left each time it is shown.
class ViewShow : public eng::Component {
 public:
  void OnEnable() override;
};

}  // namespace qb
