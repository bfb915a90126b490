#pragma once

namespace qb {

// Scene names. The boot scene "AppStart" is named where start-up loads it.
struct SceneName {
  static constexpr const char* s_GameScene = "Game_Scenes";
  static constexpr const char* s_BaseScene = "Base";
};

}  // namespace qb
