#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {

// The armoury's skin panel: the centred skin's name, its health as a bar
// and a number, and the skill it brings. Part of the cached armoury screen.
class WarehouseInfo_Skin : public eng::Component {
 public:
  // The bar's end marker runs from 11 to 11 + 357 as the bar fills.
  static constexpr float kBarWidth = 357;
  static constexpr float kBarStart = 11;

  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Text> nameShaderText;
  eng::Ref<eng::Image> progressImg;
  eng::Ref<eng::Image> edgeImg;
  eng::Ref<eng::Image> skillImg;
  eng::Ref<eng::Text> valText;
  eng::Ref<eng::Text> skillText;

  // Shows skin `id` (a skin table position).
  void Refresh(int id);
};

}  // namespace qb
