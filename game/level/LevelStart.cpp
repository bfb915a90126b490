#include "game/level/LevelStart.h"

#include "game/core/app/GameConfig.h"
#include "game/core/app/GameMgr.h"
#include "game/profile/PlayerData.h"

namespace qb {

void StartLevelFromOptions(PlayerData& profile) {
  if (GameConfig::startLevel <= 0) return;
  profile.my_GameData.NowLevel = GameConfig::startLevel;
  profile.SaveData();
  if (GameMgr* game = GameMgr::Instance()) game->OpenGameView();
}

}  // namespace qb
