#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace eng

namespace qb {

// An explosive barrel (template "ExploOilDrum", placed by the spawner) and
// the blast of a rocket. BlowUp kills enemies and hostages in its radius,
// pushes their bodies and sets off other barrels; each barrel blows up at
// most once, so a chain ends however the barrels stand. Removes itself
// 1.2 s after the blast.
class Exploder : public eng::Component {
 public:
  float exploPower = 0;
  float exploUpPower = 0;
  float exploRadius = 0;
  eng::Ref<eng::GameObject> exploBody;
  eng::Ref<eng::Transform> exploPos;
  std::vector<eng::Ref<eng::ParticleSystem>> leadFire;
  std::vector<eng::Ref<eng::ParticleSystem>> exploParticle;
  eng::Ref<eng::Rigidbody> enemyRig;
  eng::Ref<eng::Rigidbody> hostagRig;
  bool exploded = false;

  void Awake() override;

  // isExplod: set off by another barrel's blast (no kill banner then).
  void BlowUp(bool isExplod);
  void ExploderDestroy();
  // Whole again for another go (a pooled rocket's warhead): not gone off, its
  // collider on, its blast effects off and its body shown.
  void Rearm();

 private:
  void Explode(bool isExplod);

  std::vector<eng::Collider*> caught_;  // what the blast reaches, kept from Awake
};

// Registers the barrel and the rocket with the component registry.
void RegisterExploderComponents();

}  // namespace qb
