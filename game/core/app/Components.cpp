#include "game/core/app/Components.h"

#include "game/core/services/CoreServiceComponents.h"
#include "game/profile/ProfileComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CoreComponents.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiComponents.h"

namespace qb {

void RegisterAllComponents() {
  eng::RegisterCoreComponents();
  eng::RegisterPhysicsComponents();
  eng::RegisterUiComponents();
  eng::RegisterAudioComponents();
  eng::RegisterAnimComponents();
  RegisterCoreServiceComponents();
  RegisterProfileComponents();
}

}  // namespace qb
