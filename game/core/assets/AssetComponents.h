#pragma once

namespace qb {

// Registers the asset services' component types (ResourceMgr, CacheMgr,
// PoolManager) under their template names.
void RegisterAssetComponents();

}  // namespace qb
