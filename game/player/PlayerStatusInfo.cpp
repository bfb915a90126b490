/*
 * Keeps the soldier's health, armour and state word, driven by direct calls to PlayerGetHit and by
 * the bus messages registered in OnEnable. A hit is stopped by the revive grace, then by armour,
 * and only then costs health; at 0 it goes on to PlayerDeath, which asks for the revive screen.
 * PlayerBackAlive refills health and opens the grace that Update later closes. Health changes in a
 * fight go out through PostHealth as a fraction of the maximum.
 */
#include "game/player/PlayerStatusInfo.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/services/StateTool.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/player/PlayerState.h"
#include "game/profile/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace qb {

// The soldier is reset before the handlers are registered, so no message meets leftovers of an
// earlier enable. The WhileEnabled lifetime is why OnDisable unregisters nothing.
void PlayerStatusInfo::OnEnable() {
  InitPlayerInfo();
  NotificationMgr& bus = NotificationMgr::Instance();
  constexpr eng::Lifetime kEnabled = eng::Lifetime::WhileEnabled;
  for (const char* name : {Notifications::GameWin, Notifications::GameOver, Notifications::GameBack})
    bus.RegisterNotification(name, {this, &PlayerStatusInfo::OnLevelEnd}, kEnabled);
  bus.RegisterNotification(Notifications::Start_Skill_LockAndKill, {this, &PlayerStatusInfo::OnStartLockAndKill}, kEnabled);
  bus.RegisterNotification(Notifications::End_Skill_LockAndKill, {this, &PlayerStatusInfo::OnEndLockAndKill}, kEnabled);
  bus.RegisterNotification(Notifications::GetReward, {this, &PlayerStatusInfo::OnGetReward}, kEnabled);
  bus.RegisterNotification(Notifications::GetTreasure, {this, &PlayerStatusInfo::OnGetTreasure}, kEnabled);
  bus.RegisterNotification(Notifications::PlayerBackAlive, {this, &PlayerStatusInfo::OnPlayerBackAlive}, kEnabled);
  bus.RegisterNotification(Notifications::GetMedicBox, {this, &PlayerStatusInfo::OnGetMedicBox}, kEnabled);
}

void PlayerStatusInfo::OnDisable() {
  // Only what was started for this soldier: the HUD's flashes and the
  // level's other tweens keep running.
  eng::Tweens::Kill(this);
}

void PlayerStatusInfo::Update() {
  // Revived at real time 100.0, he is still covered at 102.9 and can be hurt in the first frame
  // past 103.0, in slow motion too.
  if (backAlive && eng::Time::realtimeSinceStartup() - backAliveTime > kBackAliveGrace) backAlive = false;
  if (eng::Input::GetKeyDown(eng::KeyCode::Q)) PlayerGetHit(kDevelopmentHit);
}

void PlayerStatusInfo::InitPlayerInfo() {
  playerState = PlayerState::STAY;
  playerAlive = true;
  if (!debug) {
    const int skin = PlayerData::Instance().my_GameData.NowSkinId;
    // The sign test comes before the cast, which would turn -1 into a huge row index. Without a
    // row, playerMaxHp keeps its value.
    const Struct_Skin* row = skin >= 0 ? Struct_Skin::Row(static_cast<std::size_t>(skin)) : nullptr;
    if (row) playerMaxHp = row->blood;
  }
  playerCurrentHP = playerMaxHp;
  reward_Gold = 0;
  reward_Diamond = 0;
  reward_Treasure = 0;
}

void PlayerStatusInfo::PlayerGetHit(float damage) {
  // A dead soldier has already been asked to revive or give up: a second
  // death would post PlayerDead again and stack a second revive screen.
  if (backAlive || !playerAlive) return;
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Injured");
  // Armour takes a hit of any size: with armorNum 1, a hit of 500 costs that one and no health.
  // Neither PlayerGetHit nor SetPlayerHP is posted then.
  if (armorNum > 0) {
    NotificationMgr::Instance().PostNotification(Notifications::ArmorGetHitt);
    --armorNum;
    return;
  }
  playerCurrentHP -= damage;
  if (playerCurrentHP <= 0) {
    // Pinned at 0 so that 30 health less a hit of 50 sends a fraction of 0, not a negative one.
    playerCurrentHP = 0;
    PlayerDeath();
    playerAlive = false;
  }
  NotificationMgr::Instance().PostNotification(Notifications::PlayerGetHit);
  PostHealth(playerMaxHp > 0 ? playerCurrentHP / playerMaxHp : 0.0f);
}

void PlayerStatusInfo::PlayerDeath() {
  ++m_Deaths;
  if (GameMgr::HasInstance()) GameMgr::Instance()->failType = FailType::PlayerDie;
  NotificationMgr::Instance().PostNotification(Notifications::PlayerDead);
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::ReviveView, false, {});
}

void PlayerStatusInfo::PlayerBackAlive() {
  // Tested before playerAlive is set below, so a call while he is alive refills health without
  // counting as a revive.
  if (!playerAlive) ++m_Revives;
  backAlive = true;
  backAliveTime = static_cast<float>(eng::Time::realtimeSinceStartup());
  isStopAction = false;
  if (MainFormLayer* main = MainFormLayer::Instance()) main->CloseForm(Forms::ReviveView, {Boxed(false)});
  playerAlive = true;
  playerCurrentHP = playerMaxHp;
  PostHealth(1.0f);
}

void PlayerStatusInfo::GetMedicBox() {
  playerCurrentHP = playerMaxHp;
  PostHealth(1.0f);
}

// Sums stay local until the whole text is read, so a bad text pays nothing. "Gold,20,Diamond,1"
// has 4 cells and pays 20 and 1; "Gold,20,Diamond" has 3 and is only logged. Other names are
// skipped with their amounts.
void PlayerStatusInfo::GetReward(std::string_view text) {
  // "Gold,20,Diamond,1": read in place, since a prize pays in the middle of a fight.
  std::string_view rest(text);
  std::size_t cells = 0;
  std::uint32_t gold = 0;
  std::uint32_t diamond = 0;
  std::string_view name;
  while (!text.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view cell = rest.substr(0, comma);
    if (cells % 2 == 0) {
      name = cell;
    } else {
      std::uint32_t amount = 0;
      // from_chars leaves amount at 0 when the cell doesn't start with a digit, a leading space
      // included, or when the number overflows 32 bits.
      std::from_chars(cell.data(), cell.data() + cell.size(), amount);
      if (name == "Gold")
        gold += amount;
      else if (name == "Diamond")
        diamond += amount;
    }
    ++cells;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (cells == 0 || cells % 2 != 0) {
    eng::Log::Error("配置表数据不正确");
    return;
  }
  reward_Gold += gold;
  reward_Diamond += diamond;
}

void PlayerStatusInfo::PostHealth(float fraction) {
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::SetPlayerHP, fraction);
}

void PlayerStatusInfo::OnLevelEnd(NotificationArgs*) {
  StateTool::RemoveAllState(playerState);
  isStopAction = true;
}

// The soldier leaves the rail while the skill runs; OnEndLockAndKill puts SEARCH_ROAD back.
void PlayerStatusInfo::OnStartLockAndKill(NotificationArgs*) {
  StateTool::AddState(playerState, PlayerState::SKILL_LOCKANDKILL);
  StateTool::RemoveState(playerState, PlayerState::SEARCH_ROAD);
}

void PlayerStatusInfo::OnEndLockAndKill(NotificationArgs*) {
  StateTool::RemoveState(playerState, PlayerState::SKILL_LOCKANDKILL);
  StateTool::AddState(playerState, PlayerState::SEARCH_ROAD);
}

// Prizes post a pointer to their reward's text; a posted string is read too.
void PlayerStatusInfo::OnGetReward(NotificationArgs* args) {
  // Goes on as an empty text, which GetReward logs and pays nothing for.
  if (!args) return GetReward(std::string_view());
  if (const std::string* text = args->Param<const std::string*>(0)) return GetReward(*text);
  GetReward(args->Param<std::string_view>(0));
}

void PlayerStatusInfo::OnGetTreasure(NotificationArgs*) { ++reward_Treasure; }

void PlayerStatusInfo::OnPlayerBackAlive(NotificationArgs*) { PlayerBackAlive(); }

void PlayerStatusInfo::OnGetMedicBox(NotificationArgs*) { GetMedicBox(); }

}  // namespace qb
