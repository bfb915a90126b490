/*
 * Places a model camera on the interface camera's line of sight and copies its rotation and
 * orthographic size, so both frame the same area. The clip planes then make up for the camera
 * standing past the models.
 */
#include "game/core/ui/ModelCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>

namespace qb {
namespace {

constexpr const char* kInterfaceCameraTag = "UICamera";
constexpr float kBeyond = 1000.0f;

}  // namespace

eng::Camera* FollowInterfaceCamera(eng::Camera* camera, eng::Ref<eng::Camera>& interfaceCamera,
                                   const eng::Transform* focus) {
  if (!camera) return nullptr;
  if (!interfaceCamera) {
    eng::GameObject* tagged = eng::GameObject::FindWithTag(kInterfaceCameraTag);
    interfaceCamera = tagged ? tagged->GetComponent<eng::Camera>() : nullptr;
  }
  eng::Camera* ui = interfaceCamera.get();
  if (!ui) return nullptr;
  eng::Transform* from = ui->transform();
  const glm::vec3 forward = from->forward();
  const glm::vec3 centre = focus ? focus->position() : from->position();
  // Distance along the view direction only; a sideways offset of the focus does not count. A focus
  // 10 units ahead gives 1010.
  const float ahead = glm::dot(centre - from->position(), forward) + kBeyond;
  eng::Transform* to = camera->transform();
  to->set_rotation(from->rotation());
  to->set_position(from->position() + forward * ahead);
  camera->orthographic = true;
  camera->orthographicSize = ui->orthographicSize;
  // The negative near plane takes in what lies behind the camera. With 1010 ahead it reaches back
  // 2020, so the focus, 1000 behind, is well inside.
  camera->nearClipPlane = -2.0f * ahead;
  camera->farClipPlane = 1.0f;
  camera->depth = ui->depth + 1.0f;
  return ui;
}

}  // namespace qb
