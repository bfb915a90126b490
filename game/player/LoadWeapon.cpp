/*
 * Keeps a copy of the display weapon on the body while the component is enabled. InsWeapon
 * destroys the old copy before making a new one, so calling it repeatedly does not stack models;
 * OnDisable removes the copy.
 */
#include "game/player/LoadWeapon.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/player/PlayerPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace qb {

void LoadWeapon::Awake() {
  NotificationMgr::Instance().RegisterNotification(Notifications::ChangeWeaponModel, {this, &LoadWeapon::InsWeapon});
}

void LoadWeapon::OnEnable() { InsWeapon(); }

void LoadWeapon::OnDisable() {
  if (curWeapon) eng::Destroy(curWeapon.get());
  curWeapon = nullptr;
}

void LoadWeapon::InsWeapon(NotificationArgs*) {
  if (curWeapon) eng::Destroy(curWeapon.get());
  curWeapon = nullptr;
  // Searches the scene when the singleton is not registered yet; if that finds nothing either,
  // weapon 0 is shown.
  GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : eng::FindObjectOfType<GameMgr>();
  const int id = game ? game->modelWeaponID : 0;
  const Struct_Weapons* row = id >= 0 ? Struct_Weapons::Row(static_cast<std::size_t>(id)) : nullptr;
  if (!row) return;
  eng::GameObject* prefab = LoadPlayerPrefab(std::string(Paths::WeaponPath) + row->prefab_name);
  if (!prefab) return;
  // Without a weaponPos the model hangs on this object's own transform.
  curWeapon = eng::Instantiate(prefab, weaponPos ? weaponPos.get() : transform());
}

}  // namespace qb
