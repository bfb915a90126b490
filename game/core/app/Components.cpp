#include "game/core/app/Components.h"

#include "engine/core/CoreComponents.h"

namespace qb {

void RegisterAllComponents() { eng::RegisterCoreComponents(); }

}  // namespace qb
