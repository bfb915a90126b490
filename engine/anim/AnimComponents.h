#pragma once

namespace eng {

// Registers Animator, Animation and SkeletonGraphic with the component
// registry, and clips, controllers and skeletons with Resources.
void RegisterAnimComponents();
// Lets clips animate UI colours ("color.a" on a graphic); part of the above.
void RegisterUiAnimationProperties();

}  // namespace eng
