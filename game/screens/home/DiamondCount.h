#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qb {

class NotificationArgs;

// A diamond counter that shows what RefreshShopDiamond tells it (the shop's
// and the end shop's). Listens for as long as it lives.
class DiamondCount : public eng::Component {
 public:
  eng::Ref<eng::Text> text_DiamondCount;
  eng::Ref<eng::GameObject> text_bg;

  void Awake() override;
  // Shows the count in the first argument; without one, the profile's own.
  void RefreshShopDiamond(NotificationArgs* args);
  void ShowUI();
  void HideUI() {}
};

}  // namespace qb
