/*
 * Fills the engine's type registry in one pass: the layers first, then the engine's component
 * groups, then the game's, ending with the start-up components registered here. RunContentCheck
 * calls it before it builds any scene or template, because those name their components by the
 * registered strings.
 */
#include "game/core/app/Components.h"

#include "game/bridge/BridgeComponents.h"
#include "game/core/app/AppGame.h"
#include "game/core/app/AppStart.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/AssetComponents.h"
#include "game/core/events/Layers.h"
#include "game/core/services/CoreServiceComponents.h"
#include "game/core/ui/FormComponents.h"
#include "game/input/InputComponents.h"
#include "game/kits/KitComponents.h"
#include "game/level/LevelComponents.h"
#include "game/opponents/OpponentComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/profile/ProfileComponents.h"
#include "game/rewards/RewardComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiComponents.h"

namespace qb {

void RegisterAllComponents() {
  // Templates name the game's layers.
  RegisterGameLayers();
  eng::RegisterCoreComponents();
  eng::RegisterPhysicsComponents();
  eng::RegisterUiComponents();
  eng::RegisterAudioComponents();
  eng::RegisterAnimComponents();
  RegisterAssetComponents();
  RegisterCoreServiceComponents();
  RegisterFormComponents();
  RegisterProfileComponents();
  RegisterRewardComponents();
  RegisterBridgeComponents();
  RegisterScreenComponents();
  RegisterInputComponents();
  RegisterKitComponents();
  RegisterPlayerComponents();
  RegisterLevelComponents();
  RegisterOpponentComponents();
  RegisterAppComponents();
}

void RegisterAppComponents() {
  auto& types = eng::TypeRegistry::Get();
  // The string is the name content uses for the type, so changing one breaks the scenes and
  // templates that carry the old name.
  types.Register<AppStart>("AppStart");
  types.Register<AppGameBase>("AppGameBase");
  // AppStart looks for AppGameBase, not AppGame, so the entry records that link between the two;
  // Field gives m_Lang a name in the registry.
  types.Register<AppGame>("AppGame").Base<AppGameBase>().Field("m_Lang", &AppGame::m_Lang);
  types.Register<GameMgr>("GameMgr");
}

}  // namespace qb
