#pragma once

namespace eng {

// Registers the core component types (Transform) under their template names.
void RegisterCoreComponents();

}  // namespace eng
