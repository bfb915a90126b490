#pragma once

#include "engine/core/Component.h"

namespace qb {

// Base of the screens: a node that refreshes itself through OnReset, either
// at once or on the next frame after being marked dirty, so several changes
// in one frame cost one refresh.
class DirtyNode : public eng::Component {
 public:
  bool m_IsDirty = false;

  // Marks the node dirty; with isRightNow the refresh runs here and now.
  virtual void Reset(bool isRightNow);
  void Awake() override {}
  virtual void OnReset() {}
  void Update() override;
};

}  // namespace qb
