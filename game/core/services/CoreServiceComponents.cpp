/*
 * Ties four component classes to string names in the engine's shared type registry, so renaming a
 * class does not change the name it is registered under here.
 */
#include "game/core/services/CoreServiceComponents.h"

#include "game/core/services/AudioMgr.h"
#include "game/core/services/LocalizationMarkers.h"
#include "game/core/services/Timer.h"

#include "engine/core/TypeRegistry.h"

namespace qb {

void RegisterCoreServiceComponents() {
  auto& registry = eng::TypeRegistry::Get();
  registry.Register<AudioMgr>("AudioMgr");
  registry.Register<Timer>("Timer");
  registry.Register<LocalizationImage>("LocalizationImage");
  registry.Register<LocalizationText>("LocalizationText");
}

}  // namespace qb
