#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

namespace eng {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace qb {

// What every gun shares, the soldier's and the enemies': the bullet template
// its pool is keyed by, the muzzle, the flash and the animator. Added at run
// time to a weapon model by whoever loads it; lives as long as the model.
class Weapon : public eng::Component {
 public:
  eng::Ref<eng::GameObject> bullet;
  eng::Ref<eng::Transform> firePos;
  float fireRange = 0;
  eng::Ref<eng::ParticleSystem> fireParticle;
  eng::Ref<eng::Animator> weaponAnimator;
  std::string FireAudio;
  std::string ChangeMgzAudio;
  float shootTime = 0;
  std::uint32_t curBulletNmb = 0;
  float readyTime = 0;
  std::int32_t weaponID = 0;

  // Finds the muzzle ("FirePos"), its flash (on "smoke"; none for the
  // "RPG") and the animator on the model or the first one beneath it.
  virtual void InitWeapon();
  virtual void AddCountFire(const glm::vec3& targetPos, const glm::vec3& targetNormal, eng::Transform* targetTrs);
  virtual void KeepFire(const glm::vec3& targetPos, const glm::vec3& targetNormal, eng::Transform* targetTrs);
  virtual void Skill() {}

 protected:
  // The weapon row's name, for the base set-up; empty when unknown.
  virtual const std::string& WeaponName() const;
};

}  // namespace qb
