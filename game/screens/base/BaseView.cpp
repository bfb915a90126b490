/*
 * Runs the panel over the base rooms: it shows one room's level and prices, takes gold or diamonds
 * for upgrades and unlocks, and writes the outcome to the profile. ShowAllBaseUI and
 * RefreshUIValue set room_, and the click handlers act on that room. RefreshUIValue also stores
 * the two upgrade prices, and the upgrade handlers charge those stored values, so a refresh for
 * the room has to come before the click. Both upgrade paths end in FinishUpgrade, which raises the
 * level, saves, recomputes the income and redraws.
 */
#include "game/screens/base/BaseView.h"

#include "game/config/CsvCells.h"
#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/SceneName.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/kits/ConverTool.h"
#include "game/profile/PlayerData.h"
#include "game/screens/base/BaseController.h"
#include "game/screens/base/BaseEconomy.h"
#include "game/screens/base/SafeBox.h"
#include "game/screens/base/UIBaseRoomReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

namespace qb {
namespace {

void PlayButtonSound() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
}

// Switches the whole object that carries the component, children included, and accepts a reference
// that was not set.
void Show(eng::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

void Show(eng::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(eng::Text* text, const std::string& value) {
  if (text) text->set_text(value);
}

// Looks the room up with find, because operator[] would add an entry for an unknown room to the
// profile. The pointer leads into the profile's own map, so a write through it changes the saved
// state; null means the room is not there.
BaseRoom* RoomState(int room) {
  auto& rooms = PlayerData::Instance().my_GameData.BaseRoomUpGradeData;
  auto it = rooms.find(room);
  return it == rooms.end() ? nullptr : &it->second;
}

// Counts are kept as text and parsed as unsigned. One above 9223372036854775807 turns negative in
// the cast, and the purchase handlers then refuse it.
std::int64_t Count(PropType type) {
  return static_cast<std::int64_t>(ParseUInt64(PlayerData::Instance().GetPropCount(type)));
}

void PostRefreshGold() { NotificationMgr::Instance().PostNotification(Notifications::RefreshGold); }

}  // namespace

void BaseView::Awake() {
  DirtyNode::Awake();
  TimeScaleMgr::SetTimeScaleNormal();
  LocaliseLabels();
  // RefreshUIValue and ShowAllBaseUI also have an overload that takes an int, so the cast has to
  // pick the one with the notification signature. HideAllBaseUI has a single form and needs no
  // cast.
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::ShowAllBaseUI,
                           {this, static_cast<void (BaseView::*)(NotificationArgs*)>(&BaseView::ShowAllBaseUI)});
  bus.RegisterNotification(Notifications::HideAllBaseUI, {this, &BaseView::HideAllBaseUI});
  bus.RegisterNotification(Notifications::RefreshUIValue,
                           {this, static_cast<void (BaseView::*)(NotificationArgs*)>(&BaseView::RefreshUIValue)});
}

// The template's captions are English; the Chinese build shows its own.
void BaseView::LocaliseLabels() {
  // For any language but CN2 the template's captions stay as they are.
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Title", "基地"},
      {"Panel/Btn_UpgradeGold/Caption", "升级"},
      {"Panel/Btn_UpgradeDiamond/Caption", "升级"},
      {"Panel/Btn_UnLock/Caption", "解锁"},
      {"SafeBox/Caption", "保险箱"},
      {"SafeBox/Btn_Box/Label", "领取"},
      {"RewardBoard/Title", "升级奖励"},
      {"RewardBoard/Btn_Get/Label", "领取"},
  };
  // A path that is not found, or an object without a Text, is skipped, so the template may lack a
  // label.
  for (const auto& [path, caption] : labels) {
    eng::Transform* found = transform()->Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

// The view is cached between visits, so a bonus board left open last time would still be showing.
// Hiding it loses nothing, because the bonus is paid when the board opens.
void BaseView::OnOpen() {
  Form::OnOpen();
  Show(baseReward.get(), false);
}

void BaseView::RefreshUIValue(NotificationArgs* param) {
  if (param && param->ParamCount() > 0) RefreshUIValue(param->Param<std::int32_t>(0));
}

// Makes `room` the one the click handlers work on, then fills the level, the bar and the prices.
void BaseView::RefreshUIValue(int room) {
  room_ = room;
  const BaseRoom* state = RoomState(room);
  // room_ already names the unknown room here. The purchase handlers look the state up again and
  // return on null, so nothing can be bought for it.
  if (!state) {
    eng::Log::Error("invalid key");
    return;
  }
  SetText(text_roomLevel.get(), std::to_string(state->curLevel));
  // The factor is one over kMaxLevel and has to change with it: level 25 fills 0.25 of the bar,
  // level 100 all of it.
  if (img_UpGradeFill) img_UpGradeFill->set_fillAmount(static_cast<float>(state->curLevel) * 0.01f);
  // The stored prices keep their old values at the top level. That does no harm, as the upgrade
  // handlers check the level before they read a price.
  if (state->curLevel >= kMaxLevel) {
    SetText(text_goldCost.get(), "Max");
    SetText(text_diamondCost.get(), "Max");
    return;
  }
  // Kept in full for the handlers to charge; only the text is shortened by ToK.
  my_GoldCost = BaseEconomy::GoldPrice(room, state->curLevel);
  my_DiamondCost = BaseEconomy::DiamondPrice(room);
  SetText(text_goldCost.get(), ConverTool::ToK(std::to_string(my_GoldCost)));
  SetText(text_diamondCost.get(), ConverTool::ToK(std::to_string(my_DiamondCost)));
}

void BaseView::OnClickBack() {
  PlayButtonSound();
  // Home lives in the level scene: going back reloads it and ends there.
  // Pushing the home screen here would leave it over the rooms, and its
  // start button would find no level to begin.
  if (GameMgr* game = GameMgr::Instance()) {
    game->OpenHomeView();
    game->StartLevel(SceneName::s_GameScene);
  }
}

// Charges the price stored by the last RefreshUIValue. A locked room, an unknown one or one at the
// top level is left unchanged.
void BaseView::OnClickUpGrade_Gold() {
  PlayButtonSound();
  BaseRoom* state = RoomState(room_);
  if (!state || !state->unLockde || state->curLevel >= kMaxLevel) return;
  const std::int64_t gold = Count(PropType::Gold);
  // The sign test has to come first: cast to unsigned, -1 would become 18446744073709551615 and
  // pass as enough gold. Past this line the subtraction cannot wrap; 500 gold at a price of 120
  // leaves 380.
  if (gold < 0 || static_cast<std::uint64_t>(gold) < my_GoldCost) return;
  PlayerData::Instance().SetPropCount(PropType::Gold, std::to_string(static_cast<std::uint64_t>(gold) - my_GoldCost));
  FinishUpgrade();
}

void BaseView::OnClickUpGrade_Diamond() {
  PlayButtonSound();
  BaseRoom* state = RoomState(room_);
  if (!state || !state->unLockde || state->curLevel >= kMaxLevel) return;
  const std::int64_t diamonds = Count(PropType::Diamond);
  // Both sides are signed 64-bit here, so a negative count fails the test without a check of its
  // own.
  if (diamonds < static_cast<std::int64_t>(my_DiamondCost)) return;
  PlayerData::Instance().SetPropCount(PropType::Diamond, std::to_string(diamonds - my_DiamondCost));
  FinishUpgrade();
}

// The callers have already found the room, checked its level and taken the price; the state is not
// tested for null here.
void BaseView::FinishUpgrade() {
  BaseRoom* state = RoomState(room_);
  UpgradeAnimation();
  // The level has to rise before the two refreshes below: one sums the income from the levels, the
  // other stores the next level's price, which a second tap then pays.
  state->curLevel += 1;
  PlayerData::Instance().SaveData();
  RefreshSecEarn();
  RefreshUIValue(room_);
  PostRefreshGold();
  // Tests the level just reached: going from 4 to 5 pays a bonus, from 5 to 6 does not. Unlocking
  // sets level 1 without passing here, so it pays none.
  if (state->unLockde && state->curLevel % 5 == 0 && baseReward) baseReward->ShowRewardBoard(room_);
}

void BaseView::OnClickUnlockRoom() {
  PlayButtonSound();
  BaseRoom* state = RoomState(room_);
  // The unlock price is read from the table at the click, unlike the upgrade prices, which are
  // stored by the refresh.
  const Struct_BaseConfig* row = Struct_BaseConfig::Row(static_cast<std::size_t>(room_));
  // A room bought already, or one the table does not know, is not for sale.
  if (!state || state->unLockde || !row) return;
  const std::int64_t diamonds = Count(PropType::Diamond);
  if (diamonds < static_cast<std::int64_t>(row->unlock_cost)) return;
  PlayerData& profile = PlayerData::Instance();
  profile.SetPropCount(PropType::Diamond, std::to_string(diamonds - row->unlock_cost));
  // Both values are set before RefreshSecEarn, which counts unlocked rooms only. Level 1 is where
  // the room earns the row's plain gold per second, as growth starts above it.
  state->unLockde = true;
  state->curLevel = 1;
  profile.SaveData();
  RefreshSecEarn();
  NotificationMgr::Instance().PostNotification(Notifications::UnlockBaseRoom);
  HideUnlockUI();
  PostRefreshGold();
}

// Sums the rooms anew instead of adding a difference, so the stored figure follows from the levels
// alone. Call it after any change to a level or an unlock.
void BaseView::RefreshSecEarn() {
  PlayerData& profile = PlayerData::Instance();
  profile.SaveSecondEarning(std::to_string(BaseEconomy::GoldPerSecond(profile.my_GameData.BaseRoomUpGradeData)));
  profile.SaveData();
}

// The bonus board is not touched here.
void BaseView::HideAllBaseUI(NotificationArgs*) {
  Show(btn_UpgradeGold.get(), false);
  Show(btn_UpgradeDiamond.get(), false);
  Show(upgradeFill.get(), false);
  Show(btn_UnLock.get(), false);
  Show(safeBox.get(), false);
  Show(upPoint.get(), false);
  Show(downPoint.get(), false);
}

void BaseView::ShowAllBaseUI(NotificationArgs* param) {
  if (param && param->ParamCount() > 0) ShowAllBaseUI(param->Param<std::int32_t>(0));
}

// A value of 1 means the room is unlocked, any other that it is locked. The room comes from the
// controller when there is one, otherwise the last shown room stays.
void BaseView::ShowAllBaseUI(int value) {
  roomUnlocked = value == 1;
  const int room = BaseController::Instance() ? BaseController::Instance()->roomIndex : room_;
  room_ = room;
  // Each branch only turns its own controls on. Those of the other state go off through
  // HideAllBaseUI, which therefore has to run before the panel is shown for a room in a different
  // state.
  if (roomUnlocked) {
    Show(safeBox.get(), true);
    ShowUpGradeUI();
  } else {
    ShowUnlockUI();
  }
  // Room 0 has nothing above it and room 8 nothing below; the rooms between show both arrows.
  Show(upPoint.get(), room != 0);
  Show(downPoint.get(), room != kLastRoom);
}

void BaseView::HideUnlockUI() { Show(btn_UnLock.get(), false); }

void BaseView::ShowUnlockUI() {
  Show(btn_UnLock.get(), true);
  if (const Struct_BaseConfig* row = Struct_BaseConfig::Row(static_cast<std::size_t>(room_)))
    SetText(text_unLock.get(), std::to_string(row->unlock_cost));
}

void BaseView::ShowUpGradeUI() {
  Show(btn_UpgradeGold.get(), true);
  Show(btn_UpgradeDiamond.get(), true);
  Show(upgradeFill.get(), true);
}

// Grows to 1.2 and back in 0.6 seconds. The way back aims at a fixed 1.0 instead of the size at
// the start, so quick taps do not add up.
void BaseView::UpgradeAnimation() {
  eng::Transform* pulse = upgrade.get();
  if (!pulse) return;
  eng::DOScale(pulse, 1.2f, 0.3f).OnComplete([pulse] { eng::DOScale(pulse, 1.0f, 0.3f); });
}

}  // namespace qb
