#include "game/opponents/BloodControl3D.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ValueTweens.h"

#include <algorithm>

namespace qb {

namespace {

glm::vec4 ToVec(const eng::Color& c) { return {c.r, c.g, c.b, c.a}; }

eng::Tween ColorTo(eng::SpriteRenderer* sprite, const eng::Color& to, float seconds) {
  return eng::DOTo<glm::vec4>(
      sprite, [sprite] { return ToVec(sprite->color); },
      [sprite](const glm::vec4& v) { sprite->set_color({v.x, v.y, v.z, v.w}); }, ToVec(to), seconds);
}

}  // namespace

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

void BloodControl3D::OnDestroy() {
  if (eng::SpriteRenderer* sprite = spriteRenderer.get()) eng::Tweens::Kill(sprite);
}

void BloodControl3D::SynBlood(float percentage) {
  eng::SpriteRenderer* sprite = spriteRenderer.get();
  if (!sprite) return;
  Start();
  // Overkill and overheal never turn the bar inside out or past its frame.
  percentage = std::clamp(percentage, 0.0f, 1.0f);
  glm::vec3 scale = sprite->transform()->localScale();
  sprite->transform()->set_localScale({maxWidth * percentage, maxHeight, scale.z});
}

void BloodControl3D::FlashBlood() {
  eng::SpriteRenderer* sprite = spriteRenderer.get();
  if (!sprite) return;
  Start();
  // A new flash replaces one still running instead of fighting it.
  eng::Tweens::Kill(sprite);
  // The way back reads the bar's own colour and time when it starts: a
  // callback holding only the bar fits the callback's own room, so a boss
  // hit after hit flashes without a heap allocation. The bar's tweens die
  // with it (OnDestroy), so the callback never outlives it.
  ColorTo(sprite, endColor, frequency).SetEase(eng::Ease::Linear).OnComplete([this] {
    if (eng::SpriteRenderer* bar = spriteRenderer.get()) ColorTo(bar, beginColor, frequency).SetEase(eng::Ease::Linear);
  });
}

}  // namespace qb
