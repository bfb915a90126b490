#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace eng {
class Animator;
class Rigidbody;
}  // namespace eng

namespace qb {

class RagdollMgr;

// An enemy of a scripted scene: only a body that plays its clip until the
// scene's bullet drops it into its ragdoll. Lives with its scene object.
class ActorEnemy : public eng::Component {
 public:
  eng::Ref<RagdollMgr> self;
  eng::Ref<eng::Animator> anim;

  void Awake() override;
  // The clip stops, the ragdoll takes over and the hit limb flies along dir.
  void ActorEnemyDie(eng::Rigidbody* hitRig, glm::vec3 dir, float force);
};

}  // namespace qb
