#pragma once

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

// An explosive barrel (template "ExploOilDrum"), placed by the spawner.
// The blast settings are authored now; BlowUp and the chain reaction come
// with issue 16 (hostages and world objects), which completes
// this class.
class Exploder : public eng::Component {
 public:
  float exploPower = 0;
  float exploUpPower = 0;
  float exploRadius = 0;
  eng::Ref<eng::GameObject> exploBody;
  eng::Ref<eng::Transform> exploPos;
  bool exploded = false;
};

}  // namespace qb
