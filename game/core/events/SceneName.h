/*
 * String constants for scenes; the text can differ from the identifier, as "AppStart" does.
 */
#pragma once

namespace qb {

// Scene names.
struct SceneName {
  static constexpr const char* s_StartScene = "AppStart";
  static constexpr const char* s_GameScene = "Game_Scenes";
  static constexpr const char* s_BaseScene = "Base";
};

}  // namespace qb
