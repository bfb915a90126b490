#pragma once

namespace qb {

// The soldier's components and the third-person body's.
void RegisterPlayerComponents();
// The summary's "player" field.
void RegisterPlayerSummary();

}  // namespace qb
