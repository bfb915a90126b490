#pragma once

namespace qb {

// Registers the component types of the core services (audio, timer,
// localisation markers) under their template names.
void RegisterCoreServiceComponents();

}  // namespace qb
