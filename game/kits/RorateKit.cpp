/*
 * Turns its object either steadily or by swipe, depending on rorateType. Update maps a direction
 * to a unit axis through UnitVector and scales it by speed, with no frame time involved, so the
 * turning rate follows the frame rate.
 */
#include "game/kits/RorateKit.h"

#include "game/input/GestureTool.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace qb::Palvo {

void RorateKit::Init(RorateType rorate, float degrees, DirectionType axis, bool secondAxis, DirectionType axis2) {
  rorateType = rorate;
  speed = degrees;
  type = axis;
  moreDirection = secondAxis;
  type2 = axis2;
}

glm::vec3 RorateKit::UnitVector(DirectionType direction) {
  switch (direction) {
    case DirectionType::Up: return {0, 1, 0};
    case DirectionType::Down: return {0, -1, 0};
    case DirectionType::Left: return {-1, 0, 0};
    case DirectionType::Right: return {1, 0, 0};
    case DirectionType::Forward: return {0, 0, 1};
    case DirectionType::Back: return {0, 0, -1};
  }
  // Reached when the stored number matches no enumerator; the zero axis then makes the rotation
  // nothing.
  return glm::vec3(0.0f);
}

void RorateKit::Update() {
  eng::Transform* t = transform();
  if (rorateType == RorateType::Auto) {
    const glm::vec3 first = UnitVector(type) * speed;
    if (first != glm::vec3(0.0f)) t->Rotate(first);
    // A second rotation after the first, not a sum of both axes, so swapping the two calls can
    // change the result.
    if (moreDirection) t->Rotate(UnitVector(type2) * speed);
    return;
  }
  if (rorateType != RorateType::FingerLR || !eng::Input::GetMouseButton(0)) return;
  switch (GestureTool::CheckDirection()) {
    case GestureDirectionType::Left: t->Rotate(UnitVector(DirectionType::Up) * speed); break;
    case GestureDirectionType::Right: t->Rotate(UnitVector(DirectionType::Down) * speed); break;
    default: break;
  }
}

}  // namespace qb::Palvo
