#pragma once

namespace qb {

// The kit components: AutoMoveComponent, SkeletonKit, rotatetest.
void RegisterKitComponents();

}  // namespace qb
