/*
 * Collects the limbs below its object once on Awake and switches them together between animated
 * and physical. Both lists are filled in one pass and walked by both switches, which skip
 * references that have become empty.
 */
#include "game/opponents/RagdollMgr.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace qb {

void RagdollMgr::Awake() { InitRagdoll(); }

void RagdollMgr::InitRagdoll() {
  ragdollRigidbodys.clear();
  ragdollColliders.clear();
  for (eng::Rigidbody* limb : GetComponentsInChildren<eng::Rigidbody>(true)) {
    ragdollRigidbodys.emplace_back(limb);
    // A limb without a collider still adds an entry, an empty one, so both lists share their
    // indices.
    ragdollColliders.emplace_back(limb->GetComponent<eng::Collider>());
  }
  DisableRagdoll();
}

void RagdollMgr::DisableRagdoll() {
  ragdollOn_ = false;
  for (auto& limb : ragdollRigidbodys)
    if (eng::Rigidbody* body = limb.get()) body->set_isKinematic(true);
  for (auto& collider : ragdollColliders)
    if (eng::Collider* c = collider.get()) c->set_isTrigger(true);
}

void RagdollMgr::EnableRagdoll() {
  ragdollOn_ = true;
  // Colliders turn solid before the bodies turn dynamic, so no limb falls while it is still a
  // trigger.
  for (auto& collider : ragdollColliders)
    if (eng::Collider* c = collider.get()) c->set_isTrigger(false);
  for (auto& limb : ragdollRigidbodys)
    if (eng::Rigidbody* body = limb.get()) {
      body->set_isKinematic(false);
      body->WakeUp();
    }
}

}  // namespace qb
