/*
 * Offers the current level's weapon for a rewarded advert and settles what the player gets. OnOpen
 * resets the flags, looks up the weapon and its price, and fixes whether the payout is the weapon
 * or diamonds. OnClickADGet asks for the advert, and OnAdvertResult pays, saves, then either
 * starts the next level or closes. m_Taken keeps one opening from paying twice. The win screen
 * beneath may already be leaving, so it is asked first who advances NowLevel.
 */
#include "game/screens/armoury/WeaponUnlockView.h"

#include "game/bridge/ADMgr.h"
#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/Layers.h"
#include "game/core/events/SceneName.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/ModelCamera.h"
#include "game/kits/ConverTool.h"
#include "game/profile/PlayerData.h"
#include "game/screens/armoury/ArmouryModels.h"
#include "game/screens/armoury/ArmouryTally.h"
#include "game/screens/armoury/WarehouseItems.h"
#include "game/screens/level/LevelScreenAdverts.h"
#include "game/screens/level/WinView.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace qb {
namespace {

constexpr float kModelScale = 200.0f;

const Struct_Level* CurrentLevelRow() {
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  // Levels count from 1 and table rows from 0, so level 7 reads row 6; a level below 1 gives null.
  return level >= 1 ? Struct_Level::Row(static_cast<std::size_t>(level - 1)) : nullptr;
}

// Null means there is no active win screen to ask, and OnAdvertResult then moves the level on
// itself.
WinView* WinScreenBeneath() {
  MainFormLayer* main = MainFormLayer::Instance();
  if (!main || !main->IsFormActive(Forms::WinView)) return nullptr;
  return dynamic_cast<WinView*>(main->GetForm(Forms::WinView));
}

}  // namespace

void WeaponUnlockView::Awake() {
  Form::Awake();
  LocaliseLabels(*transform(), {{"Panel/Title/Text", "解锁新武器"},
                                {"Panel/Title/Shadow", "解锁新武器"},
                                {"Panel/Worth/Label", "价值"},
                                {"Panel/Btn_AD/Label", "领取"},
                                {"Btn_Next/Label", "不用了"}});
}

void WeaponUnlockView::OnOpen() {
  Form::OnOpen();
  m_WaitingAdvert = false;
  m_Taken = false;
  if (icon_gold) icon_gold->SetActive(false);
  const Struct_Level* level = CurrentLevelRow();
  weaponID = level ? static_cast<int>(level->weapon_id) : 0;
  const Struct_Weapons* weapon = weaponID >= 0 ? Struct_Weapons::Row(static_cast<std::size_t>(weaponID)) : nullptr;
  if (weapon)
    for (const auto& row : Struct_Shop::DatasList)
      if (row->name == weapon->weapon_name) weaponPay = static_cast<int>(row->price);
  ++ArmouryTally::Get().unlockOffers;
  TrackOther("16");
  TrackOther("19");
  ShowWeapon();
  if (icon_diamond) icon_diamond->SetActive(true);
  if (text_Price) text_Price->set_text(ConverTool::ToK(std::to_string(weaponPay)));
  // Ownership is read once here, so granting the weapon later cannot change which branch the
  // payout takes.
  isWeapon = !PlayerData::Instance().IsHaveProp(PropType::Weapon, weaponID);
}

void WeaponUnlockView::ShowWeapon() {
  // The view is reused, so the previous offer's model has to go before another is placed; the null
  // also covers the early returns below.
  if (weaponModel) eng::Destroy(weaponModel.get());
  weaponModel = nullptr;
  const Struct_Weapons* weapon = weaponID >= 0 ? Struct_Weapons::Row(static_cast<std::size_t>(weaponID)) : nullptr;
  if (!weapon) return;
  if (text_weaponName) text_weaponName->set_text(weapon->weapon_name);
  if (!weaponPos) return;
  // Each offer starts with the weapon side on.
  weaponPos->set_localEulerAngles(glm::vec3(0.0f));
  // The model is drawn by the model camera, which sees the weapon-preview layer.
  weaponModel = PlaceModel(std::string(Warehouse_Item_Weapon::s_WaeponPath) + weapon->prefab_name, weaponPos.get(),
                           kModelScale, glm::vec3(0.0f), glm::vec3(0.0f, 90.0f, 0.0f), GameLayer::Model);
}

void WeaponUnlockView::OnClose() {
  Form::OnClose();
  if (weaponModel) eng::Destroy(weaponModel.get());
  weaponModel = nullptr;
}

void WeaponUnlockView::Update() {
  if (weaponPos) weaponPos->Rotate(glm::vec3(0.0f, turnSpeed, 0.0f));
}

void WeaponUnlockView::OnClickADGet() {
  if (m_WaitingAdvert || m_Taken) return;
  // Raised before the ask: if the result came back inside the call, raising it afterwards would
  // leave it stuck on and block further taps.
  m_WaitingAdvert = true;
  TrackOther("20");
  if (!AskRewardAdvert(this, &WeaponUnlockView::OnAdvertResult)) m_WaitingAdvert = false;
}

void WeaponUnlockView::OnAdvertResult(RewardAdsResult result) {
  m_WaitingAdvert = false;
  TrackOther("17");
  if (result != RewardAdsResult::SUCCESS || m_Taken) return;
  m_Taken = true;
  if (ADMgr* ads = ADMgr::Instance()) ads->StartCDCount(ADType::Interstitial);
  ++ArmouryTally::Get().unlocksTaken;
  TrackOther("18");
  PlayerData& profile = PlayerData::Instance();
  // The win screen beneath pays the level's takings before the offer moves
  // on; when it is already on its way out it keeps the level to itself.
  WinView* win = WinScreenBeneath();
  const bool movesOn = !win || win->HandOverLeaving();
  // Skipped when the win screen refuses the handover, since that screen then advances the level
  // and a second step would skip one.
  if (movesOn) profile.my_GameData.NowLevel += 1;
  if (isWeapon) {
    profile.AddPropCount(PropType::Weapon, "1", weaponID);
    profile.my_GameData.NowWeaponId = weaponID;
    if (GameMgr* game = GameMgr::Instance()) game->modelWeaponID = weaponID;
  } else {
    // Whole-number halving: a price of 2501 pays 1250 diamonds.
    profile.AddPropCount(PropType::Diamond, std::to_string(weaponPay / 2));
  }
  profile.SaveData();
  // The reward is already granted and saved at this point; only the level change is left to the
  // win screen.
  if (!movesOn) {
    SafeClose();
    return;
  }
  if (GameMgr* game = GameMgr::Instance()) {
    game->StartLevel(SceneName::s_GameScene);
    game->OpenGameView();
  }
}

void WeaponUnlockView::OnClickNext() {
  if (m_Taken) return;
  SafeClose();
}

void WeaponUnlockView::LateUpdate() { FollowInterfaceCamera(modelCamera.get(), m_InterfaceCamera, weaponPos.get()); }

}  // namespace qb
