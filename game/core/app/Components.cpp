#include "game/core/app/Components.h"

#include "game/core/services/CoreServiceComponents.h"
#include "game/profile/ProfileComponents.h"

#include "engine/core/CoreComponents.h"

namespace qb {

void RegisterAllComponents() {
  eng::RegisterCoreComponents();
  RegisterCoreServiceComponents();
  RegisterProfileComponents();
}

}  // namespace qb
