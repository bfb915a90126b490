#include "game/opponents/BloodControl3D.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace qb {

// The bar's length is its sprite's scale along x: full health is the scale
// it was authored with.
void BloodControl3D::Start() {
  if (measured_) return;
  eng::SpriteRenderer* sprite = spriteRenderer.get();
  if (!sprite) return;
  measured_ = true;
  maxWidth = sprite->transform()->localScale().x;
  maxHeight = sprite->transform()->localScale().y;
  beginColor = sprite->color;
}

void BloodControl3D::SynBlood(float percentage) {
  eng::SpriteRenderer* sprite = spriteRenderer.get();
  if (!sprite) return;
  Start();
  glm::vec3 scale = sprite->transform()->localScale();
  sprite->transform()->set_localScale({maxWidth * percentage, maxHeight, scale.z});
}

}  // namespace qb
