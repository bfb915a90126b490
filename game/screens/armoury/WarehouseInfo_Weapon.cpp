/*
 * Shows one weapon's three upgrade lines and raises them for gold or for an advert. Refresh reads
 * the weapon's row and the player's levels and fills nowData and upData, on which the prices, the
 * buttons and both ways of buying depend. UpEvent pays at once, while AdEvent notes the weapon and
 * line and leaves the raise to OnAdvertResult. Both ways go through UpGradeWeaponLevel, which
 * saves to the profile, and then Refresh, which reloads the panel's copies.
 */
#include "game/screens/armoury/WarehouseInfo_Weapon.h"

#include "game/bridge/ADMgr.h"
#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/profile/PlayerData.h"
#include "game/screens/armoury/ArmouryModels.h"
#include "game/screens/armoury/ArmouryTally.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace qb {
namespace {

constexpr const char* kLineNames[WarehouseInfo_Weapon::kLines] = {"Damage", "Recoil", "Speed"};

template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int i) {
  // Null stands for a part the template lacks; Show and SetText accept it and do nothing.
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

template <class T>
void Show(T* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

void SetText(eng::Text* text, const std::string& value) {
  if (text) text->set_text(value);
}

// Any line other than 0 and 1 reads as Speed, so callers keep to 0..2.
int LevelOf(const WeaponData& d, int line) { return line == 0 ? d.Dmg : line == 1 ? d.Recoil : d.Speed; }

// The profile gives the count as text. A double keeps whole amounts exact far beyond the 16777216
// where a float begins to skip numbers.
double GoldOwned() {
  const std::string count = PlayerData::Instance().GetPropCount(PropType::Gold);
  return std::strtod(count.c_str(), nullptr);
}

}  // namespace

int WarehouseInfo_Weapon::MaxOf(int line) const {
  if (line < 0 || static_cast<std::size_t>(line) >= maxLevel.size()) return 0;
  // A missing or unreadable limit counts as 0, which leaves the line with no next level and its
  // bars full.
  return TryParseInt32(maxLevel[static_cast<std::size_t>(line)]).value_or(0);
}

void WarehouseInfo_Weapon::Refresh(int id) {
  LastID = id;
  // Every row shown. Rows already shown are left alone: switching one off and
  // on would drop a press on its button that is still in progress (the
  // carousel refreshes the panel whenever a finger lifts, anywhere).
  ShowCount(kLines);
  if (GameMgr* game = GameMgr::Instance()) game->weaponSkinID = id;
  data = id >= 0 ? Struct_Weapons::Row(static_cast<std::size_t>(id)) : nullptr;
  if (!data) return;
  weaponData = PlayerData::Instance().GetWeaponById(id);
  // A damage level of 0 stands for a weapon without saved levels, so real levels have to begin at
  // 1.
  if (weaponData.Dmg == 0) {
    eng::Log::Error("没有获取到当前武器数据");
    return;
  }
  // The panel is reused for every weapon; without this the previous weapon's limits would stay in
  // front and MaxOf would read those. A limit text of "10_8_6" gives damage 10, recoil 8, speed 6.
  maxLevel.clear();
  std::stringstream limits(data->upgrades_limit);
  for (std::string part; std::getline(limits, part, '_');) maxLevel.push_back(part);
  const WeaponUpData& table = WeaponUpData::Instance();
  const int family = static_cast<int>(data->Firearm_model);
  for (int k = 0; k < kLines; ++k) {
    const int level = LevelOf(weaponData, k);
    // The upgrade table counts lines from 1, this class from 0.
    nowData[k] = table.GetData(family, k + 1, level);
    // A null entry means there is no next level; NextPrice, the gain text and the advert result
    // all go by it.
    upData[k] = level < MaxOf(k) ? table.GetData(family, k + 1, level + 1) : nullptr;
  }

  for (const auto& name : waeponNameList) SetText(name.get(), data->weapon_name);
  NotificationMgr::Instance().PostNotification(Notifications::ShowWeaponStar);

  const float values[kLines] = {data->attack, data->recoil, data->Reload_time};
  // Damage rises with its level, while recoil and reload time fall. With recoil 5, key 2 and
  // upgrades 0.5 the line shows 5 - 2 * 0.5 = 4, and a next key of 3 shows the gain "-0.5".
  const float signs[kLines] = {1, -1, -1};
  for (int k = 0; k < kLines; ++k) {
    SetText(At(nameList, k), kLineNames[k]);
    const float key = nowData[k] ? nowData[k]->key : 0;
    SetText(At(numList, k), FormatUpTo2(values[k] + signs[k] * key * data->upgrades));
    if (upData[k]) {
      const float gain = (upData[k]->key - key) * data->upgrades;
      Show(At(valList, k), true);
      SetText(At(valList, k), (signs[k] > 0 ? "+" : "-") + FormatUpTo2(gain));
      RefresButton(k);
    } else {
      CloseUpGrade(k);
    }
  }

  // The first white bar's width serves the markers of all three lines; the constant is used only
  // when that bar is missing.
  eng::Image* firstBar = At(whiteImgList, 0);
  const auto* barRect = firstBar ? dynamic_cast<const eng::RectTransform*>(firstBar->transform()) : nullptr;
  const float width = barRect ? barRect->rect().width : edgeImgMaxWidth;
  for (int k = 0; k < kLines; ++k) {
    const int max = MaxOf(k);
    const int level = LevelOf(weaponData, k);
    // At level 3 of 10 the bars fill to 0.3 and 0.4. At the limit next comes to 1.1, and place
    // caps it so that the marker stops at the bar's end.
    const float now = max > 0 ? static_cast<float>(level) / max : 1.0f;
    const float next = max > 0 ? static_cast<float>(level + 1) / max : 1.0f;
    if (eng::Image* bar = At(whiteImgList, k)) bar->set_fillAmount(now);
    if (eng::Image* bar = At(greenImgList, k)) bar->set_fillAmount(next);
    auto place = [width](eng::Image* marker, float fill) {
      if (auto* rect = marker ? dynamic_cast<eng::RectTransform*>(marker->transform()) : nullptr)
        rect->set_anchoredPosition({std::min(fill, 1.0f) * width, 0});
    };
    place(At(edgeImgList, k), now);
    place(At(greenEdgeImgList, k), next);
  }
}

bool WarehouseInfo_Weapon::NextPrice(int id, float& price) const {
  if (!data || id < 0 || id >= kLines || !upData[id]) return false;
  // The step's cost is scaled by the weapon's own price: upgrades_price 50 and cost 3 give 150.
  // When the method returns false, price is left untouched.
  price = data->upgrades_price * static_cast<float>(upData[id]->cost);
  return true;
}

void WarehouseInfo_Weapon::RefresButton(int id) {
  float price = 0;
  if (!NextPrice(id, price)) {
    CloseUpGrade(id);
    return;
  }
  // A step marked with ad == 1 is offered for an advert however much gold there is. upData[id] is
  // not null here, since NextPrice has succeeded.
  const bool advert = price > GoldOwned() || upData[id]->ad == 1;
  Show(At(upBtnList, id), !advert);
  Show(At(adBtnList, id), advert);
  if (!advert) SetText(At(priceList, id), FormatF0(price));
}

void WarehouseInfo_Weapon::CloseUpGrade(int id) {
  Show(At(upBtnList, id), false);
  Show(At(adBtnList, id), false);
  Show(At(valList, id), false);
}

void WarehouseInfo_Weapon::HideAll() {
  for (const auto& row : itemList)
    if (row) row->SetActive(false);
}

void WarehouseInfo_Weapon::ShowCount(int count) {
  for (int i = 0; i < static_cast<int>(itemList.size()); ++i)
    if (eng::GameObject* row = itemList[static_cast<std::size_t>(i)].get()) row->SetActive(i < count);
}

void WarehouseInfo_Weapon::UpEvent(int id) {
  float price = 0;
  // The buttons hide at the limit and when the gold is short; a tap that
  // still arrives (a stale button) buys nothing.
  if (!NextPrice(id, price) || upData[id]->ad == 1) return;
  PlayerData& profile = PlayerData::Instance();
  // Payment comes before the raise, so a refusal leaves the level alone and only redraws the
  // button for the gold now owned.
  if (!profile.AddPropCount(PropType::Gold, "-" + FormatF0(price))) {
    RefresButton(id);
    return;
  }
  ArmouryTally& tally = ArmouryTally::Get();
  ++tally.upgrades;
  tally.goldSpent += std::llround(price);
  TrackOther("46");
  NotificationMgr::Instance().PostNotification(Notifications::RefreshGold);
  UpGradeWeaponLevel(id);
  // The raise changes the profile, not weaponData or upData. Without this Refresh the next tap
  // would be charged the old step's price.
  Refresh(LastID);
}

void WarehouseInfo_Weapon::AdEvent(int id) {
  float price = 0;
  // One request at a time: a second tap would overwrite the weapon and line noted for the first.
  // The price itself is not used, only whether there is a next level.
  if (m_WaitingAdvert || !NextPrice(id, price)) return;
  m_WaitingAdvert = true;
  m_AdvertWeapon = LastID;
  m_AdvertLine = id;
  TrackOther("46");
  // The flag and the target are set before asking, so a result that arrives during the call finds
  // them. If the request is turned down the flag is cleared, or it would block every later one.
  if (!AskRewardAdvert(this, &WarehouseInfo_Weapon::OnAdvertResult)) m_WaitingAdvert = false;
}

void WarehouseInfo_Weapon::OnAdvertResult(RewardAdsResult result) {
  m_WaitingAdvert = false;
  TrackOther("47");
  if (result != RewardAdsResult::SUCCESS) return;
  if (ADMgr* ads = ADMgr::Instance()) ads->StartCDCount(ADType::Interstitial);
  TrackOther("49");
  // The upgrade is for the weapon and line the advert was asked for, even
  // if the carousel moved on meanwhile, and never past the line's limit.
  const int shown = LastID;
  // upData and UpGradeWeaponLevel both work on LastID, so the panel goes back to the advert's
  // weapon first. Asked on weapon 2 with 5 now shown: Refresh(2), raise, Refresh(5).
  if (m_AdvertWeapon != shown) Refresh(m_AdvertWeapon);
  if (upData[m_AdvertLine]) {
    UpGradeWeaponLevel(m_AdvertLine);
    ++ArmouryTally::Get().advertUpgrades;
  }
  Refresh(shown);
}

void WarehouseInfo_Weapon::UpGradeWeaponLevel(int id) {
  if (LastID < 0 || id < 0 || id >= kLines) return;
  PlayerData& profile = PlayerData::Instance();
  // Works on a copy that is written back whole, so the other two levels are kept. The limit is not
  // checked here; callers make sure first that upData has a next level.
  WeaponData levels = profile.GetWeaponById(LastID);
  if (id == 0) ++levels.Dmg;
  else if (id == 1) ++levels.Recoil;
  else ++levels.Speed;
  profile.SetWeaponData(LastID, levels);
  profile.SaveData();
}

}  // namespace qb
