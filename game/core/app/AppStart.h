#pragma once

#include "game/core/events/Singleton.h"

#include "engine/core/Object.h"

namespace qb {

class AppGameBase;

// The first component of the boot object: keeps the object across scene
// loads and adds the asset loader, the audio manager and the cache manager.
// Without an AppGameBase beside it nothing else starts.
class AppStart : public SelfRegistered<AppStart> {
 public:
  eng::Ref<AppGameBase> m_AppGame;
  AppGameBase* appGame() const { return m_AppGame.get(); }

  void Awake() override;
};

}  // namespace qb
