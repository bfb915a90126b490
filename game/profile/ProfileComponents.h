#pragma once

namespace qb {

// Registers the profile's and the task centre's component types (EarnMgr,
// TaskCenter) under their names, so the boot scene can name them.
void RegisterProfileComponents();

// Adds "profile" to the program's --summary: {"NowLevel": int, "gold": text,
// "diamond": text}.
void RegisterProfileSummary();

}  // namespace qb
