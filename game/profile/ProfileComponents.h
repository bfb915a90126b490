#pragma once

namespace qb {

// Registers the profile's component types (EarnMgr) under their names, so
// the boot scene can name them.
void RegisterProfileComponents();

// Adds "profile" to the program's --summary: {"NowLevel": int, "gold": text,
// "diamond": text}.
void RegisterProfileSummary();

}  // namespace qb
