/*
 * Makes the armoury's components known to the type registry by class name, with the fields and
 * methods that templates refer to by name, and adds the armoury's counters to the run summary.
 * RegisterArmouryScreens does both in one call. The strings are what templates are matched
 * against, so renaming a member in C++ leaves them working as long as its string here stays the
 * same.
 */
#include "game/screens/ScreenComponents.h"
#include "game/screens/armoury/ArmouryTally.h"
#include "game/screens/armoury/WarehouseInfo_Skin.h"
#include "game/screens/armoury/WarehouseInfo_Weapon.h"
#include "game/screens/armoury/WarehouseItems.h"
#include "game/screens/armoury/WarehouseView.h"
#include "game/screens/armoury/WeaponStarMgr.h"
#include "game/screens/armoury/WeaponUnlockView.h"

#include "game/kits/UIPulleyMoveKit.h"

#include "engine/core/Summary.h"
#include "engine/core/TypeRegistry.h"

namespace qb {

// WarehouseView and WeaponUnlockView name Form as their base, which is why the order given in the
// header, screen stack types first, matters here.
void RegisterArmouryScreens() {
  // The lambda reads the tally when it is run, not when it is added, so the summary carries the
  // counts of that moment; after a Reset they start again from zero.
  eng::Summary::Add("armoury", [] {
    const ArmouryTally& t = ArmouryTally::Get();
    return nlohmann::json{{"opened", t.opened},           {"upgradeMode", t.upgradeMode},
                          {"upgrades", t.upgrades},       {"goldSpent", t.goldSpent},
                          {"advertUpgrades", t.advertUpgrades}, {"unlockOffers", t.unlockOffers},
                          {"unlocksTaken", t.unlocksTaken}};
  });
  auto& types = eng::TypeRegistry::Get();
  // The private model_ is not a field here: Init creates it from the weapon's row. config_id is a
  // field, but Init overwrites whatever a template puts there.
  types.Register<Warehouse_Item_Weapon>("Warehouse_Item_Weapon")
      .Field("modelRoot", &Warehouse_Item_Weapon::modelRoot)
      .Field("shadow", &Warehouse_Item_Weapon::shadow)
      .Field("config_id", &Warehouse_Item_Weapon::config_id);
  // A skin item has no shadow field, and unlike the weapon item it has no SetActive of its own.
  types.Register<Warehouse_Item_Skin>("Warehouse_Item_Skin")
      .Field("modelRoot", &Warehouse_Item_Skin::modelRoot)
      .Field("config_id", &Warehouse_Item_Skin::config_id);
  using Info = WarehouseInfo_Weapon;
  // Apart from waeponNameList, the lists run in parallel by line, so a template has to fill each
  // in the order damage, recoil, speed. A list that is too short is tolerated: the panel skips the
  // part it lacks. The row data, levels and limits are not fields, because Refresh fills them from
  // the tables and the profile.
  types.Register<Info>("WarehouseInfo_Weapon")
      .Field("nameList", &Info::nameList)
      .Field("numList", &Info::numList)
      .Field("valList", &Info::valList)
      .Field("whiteImgList", &Info::whiteImgList)
      .Field("greenImgList", &Info::greenImgList)
      .Field("edgeImgList", &Info::edgeImgList)
      .Field("greenEdgeImgList", &Info::greenEdgeImgList)
      .Field("upBtnList", &Info::upBtnList)
      .Field("adBtnList", &Info::adBtnList)
      .Field("priceList", &Info::priceList)
      .Field("itemList", &Info::itemList)
      .Field("waeponNameList", &Info::waeponNameList)
      .Method("OnClickUpDamage", &Info::OnClickUpDamage)
      .Method("OnClickUpRecoil", &Info::OnClickUpRecoil)
      .Method("OnClickUpSpeed", &Info::OnClickUpSpeed)
      .Method("OnClickAdDamage", &Info::OnClickAdDamage)
      .Method("OnClickAdRecoil", &Info::OnClickAdRecoil)
      .Method("OnClickAdSpeed", &Info::OnClickAdSpeed)
      .Method("HideAll", &Info::HideAll);
  // The bar's width and start are constants of the class and not fields, so a template with a bar
  // of another length needs kBarWidth and kBarStart changed with it.
  types.Register<WarehouseInfo_Skin>("WarehouseInfo_Skin")
      .Field("nameText", &WarehouseInfo_Skin::nameText)
      .Field("nameShaderText", &WarehouseInfo_Skin::nameShaderText)
      .Field("progressImg", &WarehouseInfo_Skin::progressImg)
      .Field("edgeImg", &WarehouseInfo_Skin::edgeImg)
      .Field("skillImg", &WarehouseInfo_Skin::skillImg)
      .Field("valText", &WarehouseInfo_Skin::valText)
      .Field("skillText", &WarehouseInfo_Skin::skillText);
  types.Register<WeaponStarMgr>("WeaponStarMgr")
      .Field("MaxStar", &WeaponStarMgr::MaxStar)
      .Field("star", &WeaponStarMgr::star);
  // The method name "OnClickWeapon" leads to OnClickWeaponTab, since OnClickWeapon itself takes a
  // bool that decides whether the button sound plays. weaponContent and skinContent are the
  // templates that items are copied from, and weaponParent and skinParent receive the copies.
  types.Register<WarehouseView>("WarehouseView")
      .Base<Form>()
      .Field("weaponRoot", &WarehouseView::weaponRoot)
      .Field("skinRoot", &WarehouseView::skinRoot)
      .Field("weaponContent", &WarehouseView::weaponContent)
      .Field("skinContent", &WarehouseView::skinContent)
      .Field("weaponParent", &WarehouseView::weaponParent)
      .Field("skinParent", &WarehouseView::skinParent)
      .Field("weaponInfo", &WarehouseView::weaponInfo)
      .Field("skinInfo", &WarehouseView::skinInfo)
      .Field("skinChooseBtn", &WarehouseView::skinChooseBtn)
      .Field("weaponChooseBtn", &WarehouseView::weaponChooseBtn)
      .Field("skinBtn", &WarehouseView::skinBtn)
      .Field("selectedObj", &WarehouseView::selectedObj)
      .Field("scroll", &WarehouseView::scroll)
      .Field("SkinUIPulleyMoveKit", &WarehouseView::SkinUIPulleyMoveKit)
      .Field("WeaponUIPulleyMoveKit", &WarehouseView::WeaponUIPulleyMoveKit)
      .Field("modelCamera", &WarehouseView::modelCamera)
      .Method("OnClickWeapon", &WarehouseView::OnClickWeaponTab)
      .Method("OnClickSkin", &WarehouseView::OnClickSkin)
      .Method("OnClickChooseWeapon", &WarehouseView::OnClickChooseWeapon)
      .Method("OnClickChooseSkin", &WarehouseView::OnClickChooseSkin)
      .Method("OnClickBack", &WarehouseView::OnClickBack);
  types.Register<WeaponUnlockView>("WeaponUnlockView")
      .Base<Form>()
      .Field("text_weaponName", &WeaponUnlockView::text_weaponName)
      .Field("text_Price", &WeaponUnlockView::text_Price)
      .Field("icon_gold", &WeaponUnlockView::icon_gold)
      .Field("icon_diamond", &WeaponUnlockView::icon_diamond)
      .Field("weaponPos", &WeaponUnlockView::weaponPos)
      .Field("turnSpeed", &WeaponUnlockView::turnSpeed)
      .Field("modelCamera", &WeaponUnlockView::modelCamera)
      .Method("OnClickADGet", &WeaponUnlockView::OnClickADGet)
      .Method("OnClickNext", &WeaponUnlockView::OnClickNext);
}

}  // namespace qb
