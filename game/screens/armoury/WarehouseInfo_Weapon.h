#pragma once

#include "game/bridge/BridgeTypes.h"
#include "game/config/WeaponUpData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <vector>

namespace qb {

struct Struct_upgradeconfig;
struct Struct_Weapons;

// The armoury's weapon panel: the shown weapon's name and its three upgrade
// lines (0 damage, 1 recoil, 2 reload speed), each with its value, the gain
// of the next level, bars for the current and next level, and a gold button
// or an advert button for the next level. Buying raises the line in the
// profile and saves it. Part of the cached armoury screen.
class WarehouseInfo_Weapon : public eng::Component {
 public:
  static constexpr float edgeImgMaxWidth = 130;
  static constexpr int kLines = 3;

  std::vector<eng::Ref<eng::Text>> nameList;
  std::vector<eng::Ref<eng::Text>> numList;
  std::vector<eng::Ref<eng::Text>> valList;
  std::vector<eng::Ref<eng::Image>> whiteImgList;
  std::vector<eng::Ref<eng::Image>> greenImgList;
  std::vector<eng::Ref<eng::Image>> edgeImgList;
  std::vector<eng::Ref<eng::Image>> greenEdgeImgList;
  std::vector<eng::Ref<eng::Button>> upBtnList;
  std::vector<eng::Ref<eng::Button>> adBtnList;
  std::vector<eng::Ref<eng::Text>> priceList;
  // The three line rows.
  std::vector<eng::Ref<eng::GameObject>> itemList;
  // The weapon's name and its shadow.
  std::vector<eng::Ref<eng::Text>> waeponNameList;

  const Struct_Weapons* data = nullptr;
  WeaponData weaponData;
  std::array<const Struct_upgradeconfig*, kLines> nowData{};
  std::array<const Struct_upgradeconfig*, kLines> upData{};
  std::vector<std::string> maxLevel;
  int LastID = -1;

  // Shows weapon `id` (a weapon table position).
  void Refresh(int id);
  // The line buttons: `id` 0 damage, 1 recoil, 2 speed.
  void UpEvent(int id);
  void AdEvent(int id);
  // One level more on line `id` of the shown weapon, saved.
  void UpGradeWeaponLevel(int id);
  void RefresButton(int id);
  // Line `id` at its maximum: no buttons, no gain.
  void CloseUpGrade(int id);
  void HideAll();
  // The first `count` lines shown.
  void ShowCount(int count);

  // The gold price of line `id`'s next level, or none at the maximum.
  bool NextPrice(int id, float& price) const;

  // By name, for the line buttons of the template.
  void OnClickUpDamage() { UpEvent(0); }
  void OnClickUpRecoil() { UpEvent(1); }
  void OnClickUpSpeed() { UpEvent(2); }
  void OnClickAdDamage() { AdEvent(0); }
  void OnClickAdRecoil() { AdEvent(1); }
  void OnClickAdSpeed() { AdEvent(2); }

 private:
  void OnAdvertResult(RewardAdsResult result);
  int MaxOf(int line) const;

  // An advert upgrade asked for and not yet answered: which weapon and line.
  bool m_WaitingAdvert = false;
  int m_AdvertWeapon = -1;
  int m_AdvertLine = -1;
};

}  // namespace qb
