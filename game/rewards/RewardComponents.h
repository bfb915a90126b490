#pragma once

namespace qb {

// Registers the reward systems' component types (TaskCenter) under their names.
void RegisterRewardComponents();

}  // namespace qb
