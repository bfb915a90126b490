/*
 * Two small visual helpers: one restarts a muzzle flash for each shot, the other turns its object
 * towards the main camera every frame.
 */
#include "game/opponents/maikelei.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

namespace qb {

void maikelei::Awake() {
  if (!fireParticle) fireParticle = GetComponentInChildren<eng::ParticleSystem>();
}

void maikelei::MaikeleiFire() {
  eng::ParticleSystem* flash = fireParticle.get();
  if (!flash) return;
  // A flash still running from the previous shot is first taken back to time 0.
  if (flash->isPlaying()) flash->Simulate(0, true, true);
  flash->Play();
}

void LookAtCameraKit::Start() {
  if (!_mainCamera)
    if (eng::Camera* camera = eng::Camera::main()) _mainCamera = camera->transform();
}

void LookAtCameraKit::Update() {
  const eng::Transform* camera = _mainCamera.get();
  if (!camera) return;
  const glm::vec3 to = camera->position();
  // With both positions practically equal there is no direction to look in, so the old rotation
  // stays.
  if (glm::length(to - transform()->position()) > 1e-4f) transform()->LookAt(to);
}

}  // namespace qb
