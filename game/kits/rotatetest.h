#pragma once

#include "engine/core/Component.h"

namespace qb {

// A desktop test toy: A and D roll the object 30 degrees a frame about its
// forward axis.
class rotatetest : public eng::Component {
 public:
  void Update() override;
};

}  // namespace qb
