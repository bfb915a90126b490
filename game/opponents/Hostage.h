#pragma once

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

namespace qb {

// A hostage the player must not shoot, on the templates "renzhi01" and
// "renzhi02"; placed by the spawner beside enemies and hidden with its
// piece. Being shot, blown up and failing the level come with issue 16
// (hostages, exploders, targets and supplies), which completes this class.
class Hostage : public eng::Component {
 public:
  bool hostageAlive = true;
  eng::Ref<eng::GameObject> eff_hit;
};

}  // namespace qb
