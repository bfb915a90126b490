/*
 * Enters TaskCenter in the engine's type registry under its own name.
 */
#include "game/rewards/RewardComponents.h"

#include "game/rewards/TaskCenter.h"

#include "engine/core/TypeRegistry.h"

namespace qb {

void RegisterRewardComponents() { eng::TypeRegistry::Get().Register<TaskCenter>("TaskCenter"); }

}  // namespace qb
