#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

namespace qb {

// The limbs of a body that falls when it dies: every rigidbody under the
// root (enemies, hostages, dogs) with the collider on its object. While the
// body is animated the limbs are kinematic triggers that only catch bullets;
// EnableRagdoll hands them to physics. Lives as long as its body.
class RagdollMgr : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Rigidbody>> ragdollRigidbodys;
  std::vector<eng::Ref<eng::Collider>> ragdollColliders;

  void Awake() override;

  void InitRagdoll();
  void DisableRagdoll();
  void EnableRagdoll();
  bool ragdollOn() const { return ragdollOn_; }

 private:
  bool ragdollOn_ = false;
};

}  // namespace qb
