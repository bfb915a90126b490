/*
 * Jolts the transform around its rest position for a set real time, then puts it back. OpenShake
 * only stores the request; LateUpdate counts value.Time down and makes the jumps, measured from
 * the oriPos taken in Awake.
 */
#include "game/player/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace qb {

void CameraShake::Awake() {
  m_Camera = GetComponent<eng::Camera>();
  oriPos = transform()->localPosition();
}

void CameraShake::OpenShake(const ShakeVaule& shakeValue) {
  value = shakeValue;
  isShake = true;
}

void CameraShake::LateUpdate() {
  if (!isShake || value.Time <= 0) return;
  const float dt = eng::Time::unscaledDeltaTime();
  value.Time -= dt;
  if (value.Time <= 0) {
    isShake = false;
    frameTime = 0;
    transform()->set_localPosition(oriPos);
    return;
  }
  if (value.shakeType == ShakeType::NONE) {
    isShake = false;
    return;
  }
  frameTime += dt;
  // With Freq 10 a jump waits until more than 0.1 s has gathered.
  if (value.Freq <= 0 || frameTime <= 1.0f / value.Freq) return;
  frameTime = 0;
  glm::vec3 axis{1, 0, 0};
  if (value.shakeType == ShakeType::VERTICAL) axis = {0, 1, 0};
  else if (value.shakeType == ShakeType::ALL) axis = {1, 1, 0};
  // One draw scales the whole axis, so ALL moves along a diagonal: 0.5 gives (0.5, 0.5, 0).
  transform()->set_localPosition(oriPos + axis * eng::Random::Range(-value.Range, value.Range));
}

}  // namespace qb
