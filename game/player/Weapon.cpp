/*
 * Looks up a gun's muzzle, flash and animator on its own model, and gives subclasses empty firing
 * hooks to override.
 */
#include "game/player/Weapon.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace qb {

void Weapon::InitWeapon() {
  eng::Transform* t = transform();
  if (WeaponName() != "RPG") {
    // A model without a "smoke" node leaves fireParticle as it was.
    if (eng::Transform* smoke = t->FindDeep("smoke")) fireParticle = smoke->gameObject()->GetComponent<eng::ParticleSystem>();
  }
  firePos = t->FindDeep("FirePos");
  weaponAnimator = GetComponent<eng::Animator>();
  if (!weaponAnimator) weaponAnimator = GetComponentInChildren<eng::Animator>(true);
}

void Weapon::AddCountFire(const glm::vec3&, const glm::vec3&, eng::Transform*) {}
void Weapon::KeepFire(const glm::vec3&, const glm::vec3&, eng::Transform*) {}

const std::string& Weapon::WeaponName() const {
  // Static because callers receive a reference that must outlive the call.
  static const std::string none;
  return none;
}

}  // namespace qb
