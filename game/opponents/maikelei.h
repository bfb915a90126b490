#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ParticleSystem;
}

namespace qb {

// A muzzle flash on a boss gun: each shot's animation event calls
// MaikeleiFire, which starts the flash over from its first frame.
class maikelei : public eng::Component {
 public:
  eng::Ref<eng::ParticleSystem> fireParticle;

  void Awake() override;
  void MaikeleiFire();
};

// Keeps its object facing the main camera (boss health bars, signs).
class LookAtCameraKit : public eng::Component {
 public:
  eng::Ref<eng::Transform> _mainCamera;

  void Start() override;
  void Update() override;
};

}  // namespace qb
