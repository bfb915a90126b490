#pragma once

namespace qb {

// Registers the screen stack's component types (forms, layers, the manager
// and the layout helpers) under their class names. Safe to call again.
void RegisterFormComponents();

}  // namespace qb
