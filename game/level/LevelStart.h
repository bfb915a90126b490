#pragma once

namespace eng {
class Transform;
}

namespace qb {

class PlayerData;

// `--level N`: right after the profile opens, level N becomes the profile's
// level (saved) and the level scene starts it at once instead of ending on
// the home screen, as "next level" does.
void StartLevelFromOptions(PlayerData& profile);

// `--dev`: the developer panel ("Prefabs/UI/GameTest") over the level,
// made once per level scene under `parent` (an object of that scene: while
// the scene loads, the scene root would be the old scene's).
void OpenDevPanel(eng::Transform* parent);

}  // namespace qb
