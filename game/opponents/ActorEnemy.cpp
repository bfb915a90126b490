/*
 * Finds the body's animator and ragdoll on waking and turns a hit into a fall.
 */
#include "game/opponents/ActorEnemy.h"

#include "game/opponents/RagdollMgr.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace qb {

void ActorEnemy::Awake() {
  self = GetComponent<RagdollMgr>();
  anim = GetComponent<eng::Animator>();
  if (!anim) anim = GetComponentInChildren<eng::Animator>();
}

void ActorEnemy::ActorEnemyDie(eng::Rigidbody* hitRig, glm::vec3 dir, float force) {
  // The animator must stop, or it would keep posing the bones against the ragdoll.
  if (eng::Animator* a = anim.get()) a->set_enabled(false);
  if (RagdollMgr* ragdoll = self.get()) ragdoll->EnableRagdoll();
  // Sets the velocity outright, whatever the limb's speed was.
  if (hitRig) hitRig->set_velocity(dir * force);
}

}  // namespace qb
