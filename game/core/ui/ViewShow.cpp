/*
 * Every enable restarts the panel at x = -5 and eases it to x = 0 in half a second.
 */
#include "game/core/ui/ViewShow.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace qb {

void ViewShow::OnEnable() {
  transform()->set_position({-5.0f, 0.0f, 0.0f});
  eng::DOMoveX(transform(), 0.0f, 0.5f).SetEase(eng::Ease::OutQuad);
}

}  // namespace qb
