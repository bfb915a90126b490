#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace qb {

// Sits on a background image and, when it first becomes active, sizes the
// image to its sprite's proportions so it relates to the canvas by the rule
// of Scale (covering both sides when the sprite is smaller in both).
class FullScreenAdapter : public eng::Component {
 public:
  void Start() override;

  // The factor for a canvas of `canvas` units and a sprite of `texture` pixels.
  static float Scale(const glm::vec2& canvas, const glm::vec2& texture);
};

}  // namespace qb
