/*
 * Lays the object's own camera, fetched once in Awake, over the interface camera in LateUpdate,
 * and moves a model's whole hierarchy, inactive or not, to one layer by recursion.
 */
#include "game/screens/sign/RewardModelCamera.h"

#include "game/core/ui/ModelCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"


namespace qb {

void RewardModelCamera::Awake() { camera_ = gameObject()->GetComponent<eng::Camera>(); }

void RewardModelCamera::LateUpdate() { FollowInterfaceCamera(camera_.get(), interface_, focus.get()); }

void SetLayerRecursively(eng::Transform* t, int layer) {
  t->gameObject()->set_layer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

}  // namespace qb
