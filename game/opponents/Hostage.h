#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

namespace eng {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace eng

namespace qb {

class NotificationArgs;
class RagdollMgr;

// A hostage the player must not shoot, on the templates "renzhi01" and
// "renzhi02"; placed by the spawner beside enemies and hidden with its
// piece. It has no hit points: one bullet or a barrel's blast kills it into
// its ragdoll, and half a second later the level is lost
// (failType PlayerKillHostage, "GameOver") and the hostage removed. Lives
// with the level scene.
class Hostage : public eng::Component {
 public:
  bool hostageAlive = true;
  eng::Ref<RagdollMgr> my_RagdollMgr;
  eng::Ref<eng::GameObject> eff_hit;
  eng::Ref<eng::ParticleSystem> bodyLite;
  eng::Ref<eng::Animator> hostageAnimator;
  eng::Ref<eng::Transform> playerTrs;

  // Game seconds from the death to the lost level.
  static constexpr float kLoseDelay = 0.5f;

  void Awake() override;
  void OnEnable() override;

  // What a player bullet calls on a live hostage: the cry and the impact
  // effect at the hit, facing along the surface normal.
  virtual void GetHit(glm::vec3 hitPos, glm::vec3 normal);
  // The bullet's kill: the hit limb flies along the shot.
  virtual void ShootDead(eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower);
  // What a barrel's blast calls on a hostage in its radius.
  virtual void ExploDead();
  void HostageDestory();

 private:
  void Die();
  void OnLevelEnd(NotificationArgs*);

  // The level has already been won or lost: a later death loses nothing more.
  bool levelEnded_ = false;
};

}  // namespace qb
