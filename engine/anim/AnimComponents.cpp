/*
 * Runs the setup of the animation code in one call, first the loaders and UI properties, then the
 * three component types.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonGraphic.h"

namespace eng {

void RegisterAnimComponents() {
  RegisterAnimationLoaders();
  RegisterAnimatorControllerLoader();
  RegisterSkeletonDataLoader();
  RegisterUiAnimationProperties();
  Animator::Register();
  Animation::Register();
  SkeletonGraphic::Register();
}

}  // namespace eng
