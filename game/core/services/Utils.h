#pragma once

#include <glm/glm.hpp>

#include <string>

namespace eng {
class Transform;
}

namespace qb {

// Scene-graph and touch helpers.
class Utils {
 public:
  // The first transform named `name`, depth first from trans itself,
  // inactive objects included; null if none.
  static eng::Transform* FindChildByName(eng::Transform* trans, const std::string& name);
  // A touch that moved 2 pixels or more in x or y is a drag; z is ignored.
  static bool CheckPointHaveMoved(const glm::vec3& currentPos, const glm::vec3& beginPos);
};

}  // namespace qb
