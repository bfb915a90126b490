#pragma once

namespace qb {

class PlayerData;

// `--level N`: right after the profile opens, level N becomes the profile's
// level (saved) and the level scene starts it at once instead of ending on
// the home screen, as "next level" does.
void StartLevelFromOptions(PlayerData& profile);

}  // namespace qb
