#pragma once

#include "game/core/assets/LocalizationMgr.h"

#include <optional>
#include <string>

namespace qb {

// Settings the program hands to start-up before the boot scene loads: the
// language chosen on the command line or in the settings file (over the boot
// object's own), the tracking endpoint and the data folder.
struct GameConfig {
  // The tracking endpoint. Empty means no tracking; the program fills it from
  // --track-url or the settings file.
  static inline std::string EventTrackUrl_Android;
  static inline std::optional<Language> languageOverride;
  static inline std::string dataFolder;
  // --level N: the level started at once after boot (0: none); --dev: the developer panel.
  static inline int startLevel = 0;
  static inline bool devPanel = false;
};

}  // namespace qb
