/*
 * Two stateless helpers: a recursive name search down a transform tree and a per-axis distance
 * test.
 */
#include "game/core/services/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace qb {

eng::Transform* Utils::FindChildByName(eng::Transform* trans, const std::string& name) {
  // An object that is no longer alive ends the search of its whole branch.
  if (!trans || !trans->gameObject()->alive()) return nullptr;
  if (trans->gameObject()->name() == name) return trans;
  for (eng::Transform* child : trans->children())
    if (eng::Transform* found = FindChildByName(child, name)) return found;
  return nullptr;
}

bool Utils::CheckPointHaveMoved(const glm::vec3& currentPos, const glm::vec3& beginPos) {
  // Each axis is tested alone: an offset of (1.9, 1.9) has not moved.
  return !(std::abs(currentPos.x - beginPos.x) < 2.0f && std::abs(currentPos.y - beginPos.y) < 2.0f);
}

}  // namespace qb
