#include "game/screens/sign/RewardModelCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

namespace qb {
namespace {

constexpr const char* kInterfaceCameraTag = "UICamera";
constexpr float kBeyond = 1000.0f;

}  // namespace

void RewardModelCamera::Awake() { camera_ = gameObject()->GetComponent<eng::Camera>(); }

void RewardModelCamera::LateUpdate() {
  eng::Camera* camera = camera_.get();
  if (!camera) return;
  // The interface camera lives for the run; it is looked for again only if it went.
  if (!interface_) {
    eng::GameObject* tagged = eng::GameObject::FindWithTag(kInterfaceCameraTag);
    interface_ = tagged ? tagged->GetComponent<eng::Camera>() : nullptr;
  }
  eng::Camera* ui = interface_.get();
  if (!ui) return;
  eng::Transform* from = ui->transform();
  const glm::vec3 forward = from->forward();
  const glm::vec3 centre = focus ? focus->position() : from->position();
  const float ahead = glm::dot(centre - from->position(), forward) + kBeyond;
  eng::Transform* to = camera->transform();
  to->set_rotation(from->rotation());
  to->set_position(from->position() + forward * ahead);
  camera->orthographic = true;
  camera->orthographicSize = ui->orthographicSize;
  camera->nearClipPlane = -2.0f * ahead;
  camera->farClipPlane = 1.0f;
  camera->depth = ui->depth + 1.0f;
}

void SetLayerRecursively(eng::Transform* t, int layer) {
  t->gameObject()->set_layer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

}  // namespace qb
