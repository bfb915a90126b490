#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Rigidbody;
}  // namespace eng

namespace qb {

// A hostage the player must not shoot, on the templates "renzhi01" and
// "renzhi02"; placed by the spawner beside enemies and hidden with its
// piece. Being shot, blown up and failing the level come with issue 16
// (hostages, exploders, targets and supplies), which completes this class.
class Hostage : public eng::Component {
 public:
  bool hostageAlive = true;
  eng::Ref<eng::GameObject> eff_hit;

  // What a player bullet calls on a hostage; issue 16 gives them their effect.
  virtual void GetHit(glm::vec3 hitPos, glm::vec3 normal) { (void)hitPos, (void)normal; }
  virtual void ShootDead(eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower) { (void)hitRig, (void)hitDir, (void)hitPower; }
  // What a barrel's blast calls on a hostage in its radius.
  virtual void ExploDead() {}
};

}  // namespace qb
