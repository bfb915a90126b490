/*
 * Binds each asset service class to a string name in the engine's type registry, so a template can
 * name the component it carries.
 */
#include "game/core/assets/AssetComponents.h"

#include "game/core/assets/CacheMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/assets/ResourceMgr.h"

#include "engine/core/TypeRegistry.h"

namespace qb {

void RegisterAssetComponents() {
  auto& registry = eng::TypeRegistry::Get();
  registry.Register<ResourceMgr>("ResourceMgr");
  registry.Register<CacheMgr>("CacheMgr");
  registry.Register<PoolManager>("PoolManager");
}

}  // namespace qb
