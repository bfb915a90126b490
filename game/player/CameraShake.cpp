#include "game/player/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace qb {

void CameraShake::Awake() {
  m_Camera = GetComponent<eng::Camera>();
  oriPos = transform()->localPosition();
}

}  // namespace qb
