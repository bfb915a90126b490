#pragma once

#include "game/core/ui/Form.h"

namespace qb {

// The purchase-wait overlay on the tips layer: a grey backdrop that
// swallows every tap until the purchase flow closes it by name.
class IAPLoadingView : public Form {
 public:
  void Awake() override;
};

}  // namespace qb
