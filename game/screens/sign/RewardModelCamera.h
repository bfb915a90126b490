#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace qb {

// The camera of a screen's reward models (the sign-in's seventh-day weapon,
// the wheel's weapon and skin), laid over the interface camera every frame
// by FollowInterfaceCamera. Lives on the screen's template, as long as the
// cached screen.
class RewardModelCamera : public eng::Component {
 public:
  // The models' parent; the camera centres its depth range on it.
  eng::Ref<eng::Transform> focus;

  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Ref<eng::Camera> camera_;
  eng::Ref<eng::Camera> interface_;
};

// Puts `t` and everything beneath it on `layer`: models are made of several
// parts, each drawn on its own layer.
void SetLayerRecursively(eng::Transform* t, int layer);

}  // namespace qb
