#pragma once

#include "engine/core/Component.h"

namespace eng {

// Marks its object to survive scene loads, for scene content that must stay
// with the boot object (the UI root, the UI camera).
class KeepAcrossLoads : public Component {
 public:
  void Awake() override;
};

// Registers the core component types (Transform, KeepAcrossLoads) under their template names.
void RegisterCoreComponents();

}  // namespace eng
