#pragma once

namespace eng {

// Registers Animator, Animation and SkeletonGraphic with the component
// registry, and clips, controllers and skeletons with Resources.
void RegisterAnimComponents();

}  // namespace eng
