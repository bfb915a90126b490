#pragma once

namespace qb {

// The opponents and world objects: enemies, their attack and behaviour,
// hostages, barrels, prize targets, supplies and the level-end vehicles.
void RegisterOpponentComponents();

}  // namespace qb
