#pragma once

namespace qb {

// The dogs, the three bosses and the third boss's group checks, with the
// muzzle-flash replayer and the face-the-camera kit their models use.
void RegisterBossComponents();

}  // namespace qb
