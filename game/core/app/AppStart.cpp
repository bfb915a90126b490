/*
 * Boots the object that outlives scene loads: only once AppGameBase is found does it register
 * itself and add the managers, so a failed lookup leaves the object kept but without them.
 */
#include "game/core/app/AppStart.h"

#include "game/core/app/AppGame.h"
#include "game/core/assets/CacheMgr.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/services/AudioMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qb {

void AppStart::Awake() {
  eng::DontDestroyOnLoad(gameObject());
  m_AppGame = GetComponent<AppGameBase>();
  if (!m_AppGame) {
    eng::Log::Error("You should add AppGame Component!");
    return;
  }
  SelfRegistered<AppStart>::Awake();
  gameObject()->AddComponent<ResourceMgr>();
  gameObject()->AddComponent<AudioMgr>();
  gameObject()->AddComponent<CacheMgr>();
}

}  // namespace qb
