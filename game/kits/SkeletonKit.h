#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class SkeletonGraphic;
}

namespace qb::Palvo {

// Plays a skeletal UI graphic's starting animation in one call.
class SkeletonKit : public eng::Component {
 public:
  bool useSkeleton = true;
  eng::Ref<eng::SkeletonGraphic> anima;  // its own graphic when not set

  void Awake() override;
  void PlayAnimation();
};

}  // namespace qb::Palvo
