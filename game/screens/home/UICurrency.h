#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

namespace qb {

class NotificationArgs;

// The gold and diamond counters of the home and shop screens, shortened
// from a thousand up (1.5K). Re-read whenever the widget shows, on every
// RefreshGold while it shows, and when a screen asks.
class UICurrency : public eng::Component {
 public:
  eng::Ref<eng::Text> gold;
  eng::Ref<eng::Text> diamond;

  void OnEnable() override;
  void Refresh();

 private:
  void OnRefreshGold(NotificationArgs*);
};

}  // namespace qb
