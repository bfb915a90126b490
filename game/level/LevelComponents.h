#pragma once

namespace qb {

// The level world: map pieces and paths, the builder, spawners, the
// overview and orbit cameras and the developer panel.
void RegisterLevelComponents();
// The summary's "level" field.
void RegisterLevelSummary();

}  // namespace qb
