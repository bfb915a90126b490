/*
 * Ends a level through its vehicle: Leave leads to GameWin, at once for a plain Transport and
 * after a one-second departure for a LeavingTransport. GameWin then chooses between the armoury
 * form and the win notification from the level row and the equipped weapon. The concrete vehicles
 * supply only sound, animation choice, direction and speed, and are registered here by name with
 * their GameWin method.
 */
#include "game/opponents/Transport.h"

#include "game/config/Tables.h"
#include "game/config/CsvCells.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Boxed.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/services/StateTool.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/level/MapMgr.h"
#include "game/opponents/Helicopter.h"
#include "game/opponents/Jeep.h"
#include "game/opponents/Motorbike.h"
#include "game/opponents/Seaplane.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <sstream>

namespace qb {

namespace {
template <class T>
T* FindManager() {
  // Falls back to a scene search when no instance is set, so the result can still be null and
  // callers check it.
  return T::HasInstance() ? T::Instance() : eng::FindObjectOfType<T>();
}

// Prefers the row the map manager holds. Otherwise the profile's level, counted from 1, is turned
// into a row position counted from 0: level 3 reads row 2, and a level below 1 gives null.
const Struct_Level* CurrentLevelRow() {
  if (MapMgr* maps = FindManager<MapMgr>(); maps && maps->curLevelData()) return maps->curLevelData();
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  return level >= 1 ? Struct_Level::Row(static_cast<std::size_t>(level - 1)) : nullptr;
}
}  // namespace

void Transport::Awake() {
  // A later vehicle overwrites an earlier one here.
  if (GameMgr* game = GameMgr::Instance()) game->transport = this;
}

void Transport::Start() {
  if (move) move->Stop();
}

void Transport::Leave() { GameWin(); }

void Transport::GameWin() {
  if (PlayerController* player = FindManager<PlayerController>())
    if (player->my_StatusInfo) StateTool::RemoveAllState(player->my_StatusInfo->playerState);
  const Struct_Level* level = CurrentLevelRow();
  if (level && level->Weapon_upgrade == 1 && CanUpgradeNowWeapon()) {
    if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::WarehouseView, true, {Boxed(true)});
    // On this path the GameWin notification is not posted from here; the armoury form takes over.
    return;
  }
  NotificationMgr::Instance().PostNotification(Notifications::GameWin);
}

// Compares the weapon's three upgrade levels with limits written as text joined by underscores, in
// the order damage, recoil, speed. With limits "5_3_4" and levels 5, 2, 4 the answer is true,
// because recoil 2 is below 3. A missing or unreadable part leaves its limit at 0, so that stat
// offers no upgrade unless its level is negative.
bool Transport::CanUpgradeNowWeapon() {
  PlayerData& profile = PlayerData::Instance();
  const int id = profile.my_GameData.NowWeaponId;
  // Unlike the level number, the weapon id is used directly as the row position, so 0 is valid.
  const Struct_Weapons* row = id >= 0 ? Struct_Weapons::Row(static_cast<std::size_t>(id)) : nullptr;
  if (!row) return false;
  std::array<int, 3> limits{0, 0, 0};
  std::stringstream text(row->upgrades_limit);
  std::string part;
  for (int k = 0; k < 3 && std::getline(text, part, '_'); ++k) limits[k] = TryParseInt32(part).value_or(0);
  const WeaponData data = profile.GetWeaponById(id);
  return data.Dmg < limits[0] || data.Recoil < limits[1] || data.Speed < limits[2];
}

void LeavingTransport::Leave() {
  leave = true;
  PlayLeaveSound();
  if (PlaysMove() && move) move->Play();
  // The delay leaves the vehicle time to be seen going: at speed 20 it covers about 20 units
  // before the level is won.
  Invoke("GameWin", 1.0f);
}

void LeavingTransport::Update() {
  // Nothing here clears leave, so the vehicle keeps moving after GameWin has run.
  if (leave) transform()->set_position(transform()->position() + Direction() * eng::Time::deltaTime() * Speed());
}

void LeavingTransport::GameWin() {
  // The sound loop is stopped before the base class opens a form or announces the win.
  if (AudioMgr* audio = AudioMgr::Instance()) audio->StopSoundLoop();
  Transport::GameWin();
}

namespace {
template <class T>
void RegisterVehicle(const char* name) {
  // The name "GameWin" must match the string that Leave gives to Invoke.
  eng::TypeRegistry::Get().Register<T>(name).template Base<LeavingTransport>().Method("GameWin", &T::GameWin);
}
}  // namespace

void RegisterTransportComponents() {
  auto& types = eng::TypeRegistry::Get();
  types.Register<Transport>("Transport")
      .Field("move", &Transport::move)
      .Field("seatPos", &Transport::seatPos)
      .Field("jumpPos", &Transport::jumpPos)
      .Method("GameWin", &Transport::GameWin);
  types.Register<LeavingTransport>("LeavingTransport")
      .Base<Transport>()
      .Field("leave", &LeavingTransport::leave)
      .Method("GameWin", &LeavingTransport::GameWin);
  RegisterVehicle<Helicopter>("Helicopter");
  RegisterVehicle<Jeep>("Jeep");
  RegisterVehicle<Motorbike>("Motorbike");
  RegisterVehicle<Seaplane>("Seaplane");
}

}  // namespace qb
