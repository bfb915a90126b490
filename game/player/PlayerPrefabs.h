#pragma once

#include "game/core/assets/ResourceMgr.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

#include <string>

namespace qb {

// An object template by resource path: through the asset loader when start-up
// made one, else straight from the content (tests, previews).
inline eng::GameObject* LoadPlayerPrefab(const std::string& path) {
  if (ResourceMgr* resources = ResourceMgr::Instance()) return resources->LoadPrefabAsset(path);
  return eng::Resources::Load<eng::GameObject>(path);
}

}  // namespace qb
