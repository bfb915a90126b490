/*
 * Acts on the start-up options for a level and for the developer panel, doing nothing when they
 * are off.
 */
#include "game/level/LevelStart.h"

#include "game/core/app/GameConfig.h"
#include "game/core/app/GameMgr.h"
#include "game/level/GameTest.h"
#include "game/profile/PlayerData.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

namespace qb {

void StartLevelFromOptions(PlayerData& profile) {
  if (GameConfig::startLevel <= 0) return;
  profile.my_GameData.NowLevel = GameConfig::startLevel;
  profile.SaveData();
  if (GameMgr* game = GameMgr::Instance()) game->OpenGameView();
}

void OpenDevPanel(eng::Transform* parent) {
  // The search includes inactive objects, so a panel that is switched off still prevents a second
  // one.
  if (!GameConfig::devPanel || eng::FindObjectOfType<GameTest>(true)) return;
  if (eng::GameObject* panel = eng::Resources::Load<eng::GameObject>("Prefabs/UI/GameTest"))
    eng::Instantiate(panel, parent);
}

}  // namespace qb
