#pragma once

#include "game/core/ui/Form.h"

#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace eng {
class Text;
}

namespace qb {

// A short floating message on the tips layer, opened with the message as
// its one parameter: it rises a little, fades and closes itself. Taps go
// through to the screens below.
class TipsView : public Form {
 public:
  eng::Ref<eng::Text> m_TipsText;
  glm::vec3 oriPos{0.0f};

  void Awake() override;
  void OnBlockTouchEvent() override {}
  void OnOpen() override;
};

}  // namespace qb
