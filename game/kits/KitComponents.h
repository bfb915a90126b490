#pragma once

namespace qb {

// The kit components: the movers, the skeleton kit and the UI kits (pager,
// tab row, tab colours, model spinner, carousel).
void RegisterKitComponents();

}  // namespace qb
