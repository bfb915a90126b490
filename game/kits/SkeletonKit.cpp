/*
 * Finds a skeletal graphic on its object when none is set, and plays it on request.
 */
#include "game/kits/SkeletonKit.h"

#include "game/kits/Ex.h"

#include "engine/anim/SkeletonGraphic.h"

namespace qb::Palvo {

void SkeletonKit::Awake() {
  if (!anima) anima = GetComponent<eng::SkeletonGraphic>();
}

void SkeletonKit::PlayAnimation() { Ex::Play(anima.get(), "", false); }

}  // namespace qb::Palvo
