/*
 * Enters the exploder and the rocket in the type registry, tying each name to a member.
 */
#include "game/opponents/Exploder.h"
#include "game/opponents/Rocket.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace qb {

void RegisterExploderComponents() {
  auto& registry = eng::TypeRegistry::Get();
  // The strings stand apart from the C++ names, so renaming a member does not rename its entry.
  // "ExploderDestroy" is also the string Explode hands to Invoke, and the two must stay the same.
  // The working list caught_ is private and left out.
  registry.Register<Exploder>("Exploder")
      .Field("exploPower", &Exploder::exploPower)
      .Field("exploUpPower", &Exploder::exploUpPower)
      .Field("exploRadius", &Exploder::exploRadius)
      .Field("exploBody", &Exploder::exploBody)
      .Field("exploPos", &Exploder::exploPos)
      .Field("leadFire", &Exploder::leadFire)
      .Field("exploParticle", &Exploder::exploParticle)
      .Field("enemyRig", &Exploder::enemyRig)
      .Field("hostagRig", &Exploder::hostagRig)
      .Field("exploded", &Exploder::exploded)
      .Method("ExploderDestroy", &Exploder::ExploderDestroy);
  registry.Register<Rocket>("Rocket")
      .Field("my_self", &Rocket::my_self)
      .Field("moveSpeed", &Rocket::moveSpeed)
      .Field("trail", &Rocket::trail)
      .Field("body", &Rocket::body)
      .Field("stopMove", &Rocket::stopMove)
      .Method("RocketDestory", &Rocket::RocketDestory);
}

}  // namespace qb
