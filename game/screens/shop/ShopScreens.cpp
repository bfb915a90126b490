/*
 * Makes the shop known to the rest of the engine by name. RegisterShopScreens ties type names to
 * the shop's component classes, and member names to their fields and methods, so that they can be
 * reached through the type registry by string. It also adds a "shop" entry to the engine's
 * summary, filled by ShopSummary from the live ShopView. The strings are the contract here: a
 * member may be renamed in C++ as long as its registered string stays the same.
 */
#include "game/screens/ScreenComponents.h"

#include "game/core/events/Forms.h"
#include "game/core/ui/Form.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/kits/ScrollViewClipModelKit.h"
#include "game/kits/TabColourKit.h"
#include "game/screens/home/UICurrency.h"
#include "game/screens/shop/ShopInfo.h"
#include "game/screens/shop/ShopItems.h"
#include "game/screens/shop/ShopKits.h"
#include "game/screens/shop/ShopView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Summary.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qb {
namespace {

// What the shop has sold this run, and whether a store purchase is waiting
// for its answer.
nlohmann::json ShopSummary() {
  // Both the form layer and the shop may not exist yet, so each step allows for null. Without a
  // shop the entry still has both keys, with 0 purchases and nothing pending, so its shape does
  // not change.
  MainFormLayer* main = MainFormLayer::Instance();
  auto* shop = main ? dynamic_cast<ShopView*>(main->GetForm(Forms::ShopView)) : nullptr;
  return {{"purchases", shop ? shop->purchasesMade() : 0}, {"purchasePending", shop && shop->purchasePending()}};
}

}  // namespace

void RegisterShopScreens() {
  // The function itself is handed over, not its result, so the numbers are read from the shop when
  // the summary asks for them.
  eng::Summary::Add("shop", ShopSummary);
  auto& types = eng::TypeRegistry::Get();
  // The method registered here is also called directly by ShopView::MakeItems, once the tiles are
  // in the lists.
  types.Register<ScrollViewClipModelKit>("ScrollViewClipModelKit")
      .Field("viewport", &ScrollViewClipModelKit::viewport)
      .Method("RegisterChangeShader", &ScrollViewClipModelKit::RegisterChangeShader);
  // This class adds no fields of its own to register; its constructor only fills the sprite lists
  // it inherits, so naming the base is enough.
  types.Register<ShopViewChangeBtnColor>("ShopViewChangeBtnColor").Base<TabColourKit>();
  types.Register<ShopCamera>("ShopCamera");
  // Only the settings are registered. The page number, the offset, the stored depth and the moving
  // flag are run-time state that Start, Update and MoveTo work out.
  types.Register<Paging3D>("Paging3D")
      .Field("per", &Paging3D::per)
      .Field("speed", &Paging3D::speed)
      .Field("direction", &Paging3D::direction)
      .Field("type", &Paging3D::type)
      .Field("mainCamera", &Paging3D::mainCamera);
  // A weapon tile has two ways to be had, by price and by advert, hence two buttons and two click
  // methods besides the choosing one.
  types.Register<ShopViewContent_Weapon>("ShopViewContent_Weapon")
      .Field("modelRoot", &ShopViewContent_Weapon::modelRoot)
      .Field("yellowBg", &ShopViewContent_Weapon::yellowBg)
      .Field("currencyImg", &ShopViewContent_Weapon::currencyImg)
      .Field("text_buyBtn", &ShopViewContent_Weapon::text_buyBtn)
      .Field("chooseBtn", &ShopViewContent_Weapon::chooseBtn)
      .Field("buyBtn", &ShopViewContent_Weapon::buyBtn)
      .Field("adBtn", &ShopViewContent_Weapon::adBtn)
      .Method("SelectItem", &ShopViewContent_Weapon::SelectItem)
      .Method("OnClickBuy", &ShopViewContent_Weapon::OnClickBuy)
      .Method("OnClickAd", &ShopViewContent_Weapon::OnClickAd);
  // A skin tile has no buy button of its own: the skin chosen last is bought with the single
  // skinBuyBtn of ShopView, which SetSkinBtn points at that tile.
  types.Register<ShopViewContent_Skin>("ShopViewContent_Skin")
      .Field("wenhao", &ShopViewContent_Skin::wenhao)
      .Field("modelRoot", &ShopViewContent_Skin::modelRoot)
      .Field("nameText", &ShopViewContent_Skin::nameText)
      .Field("yellowBg", &ShopViewContent_Skin::yellowBg)
      .Field("chooseBtn", &ShopViewContent_Skin::chooseBtn)
      .Method("SelectItem", &ShopViewContent_Skin::SelectItem);
  types.Register<ShopViewContent_Diamond>("ShopViewContent_Diamond")
      .Field("yellowBg", &ShopViewContent_Diamond::yellowBg)
      .Field("img", &ShopViewContent_Diamond::img)
      .Field("text", &ShopViewContent_Diamond::text)
      .Field("numText", &ShopViewContent_Diamond::numText)
      .Field("chooseBtn", &ShopViewContent_Diamond::chooseBtn)
      .Field("buyBtn", &ShopViewContent_Diamond::buyBtn)
      .Method("SelectItem", &ShopViewContent_Diamond::SelectItem)
      .Method("OnClickBuy", &ShopViewContent_Diamond::OnClickBuy);
  types.Register<ShopViewContent_Discount>("ShopViewContent_Discount")
      .Field("yellowBg", &ShopViewContent_Discount::yellowBg)
      .Field("img", &ShopViewContent_Discount::img)
      .Field("text", &ShopViewContent_Discount::text)
      .Field("nameText", &ShopViewContent_Discount::nameText)
      .Field("chooseBtn", &ShopViewContent_Discount::chooseBtn)
      .Field("buyBtn", &ShopViewContent_Discount::buyBtn)
      .Method("SelectItem", &ShopViewContent_Discount::SelectItem)
      .Method("OnClickBuy", &ShopViewContent_Discount::OnClickBuy);
  // The statistics panel for weapons. ShopView::OnChooseItem shows it and refreshes it with the
  // chosen row's config_id; the skin panel below is driven the same way.
  types.Register<ShopViewContent_Info>("ShopViewContent_Info")
      .Field("itemList", &ShopViewContent_Info::itemList)
      .Field("nameList", &ShopViewContent_Info::nameList)
      .Field("valList", &ShopViewContent_Info::valList)
      .Field("whiteImgList", &ShopViewContent_Info::whiteImgList)
      .Field("edgeImgList", &ShopViewContent_Info::edgeImgList);
  types.Register<ShopViewContent_Info_Skin>("ShopViewContent_Info_Skin")
      .Field("nameText", &ShopViewContent_Info_Skin::nameText)
      .Field("valText", &ShopViewContent_Info_Skin::valText)
      .Field("redImg", &ShopViewContent_Info_Skin::redImg)
      .Field("edgeImg", &ShopViewContent_Info_Skin::edgeImg)
      .Field("icon", &ShopViewContent_Info_Skin::icon)
      .Field("skillName", &ShopViewContent_Info_Skin::skillName);
  // The name "OnClickWeapon" leads to OnClickWeaponTab, since OnClickWeapon itself takes a flag
  // for the sound and the other click methods take nothing. The two kits of the tab bar are not
  // registered, because Awake finds them on the buttons object. Tile lists, cached models and
  // pending purchases are left out too, as the shop fills them while it runs.
  types.Register<ShopView>("ShopView")
      .Base<Form>()
      .Field("uICurrency", &ShopView::uICurrency)
      .Field("WeaponItem", &ShopView::WeaponItem)
      .Field("DiamondItem", &ShopView::DiamondItem)
      .Field("DisCountItem", &ShopView::DisCountItem)
      .Field("SkinPageItem", &ShopView::SkinPageItem)
      .Field("coinTrs", &ShopView::coinTrs)
      .Field("diamondTrs", &ShopView::diamondTrs)
      .Field("buttons", &ShopView::buttons)
      .Field("info_weapon", &ShopView::info_weapon)
      .Field("info_skin", &ShopView::info_skin)
      .Field("modelWeaponRoot", &ShopView::modelWeaponRoot)
      .Field("modelSkinRoot", &ShopView::modelSkinRoot)
      .Field("centerImg", &ShopView::centerImg)
      .Field("skinBuyBtn", &ShopView::skinBuyBtn)
      .Field("skinBuyText", &ShopView::skinBuyText)
      .Field("skinBuyImage", &ShopView::skinBuyImage)
      .Field("wenhaoItem", &ShopView::wenhaoItem)
      .Field("scrollViewList", &ShopView::scrollViewList)
      .Field("modelCamera", &ShopView::modelCamera)
      .Method("OnClickBack", &ShopView::OnClickBack)
      .Method("OnClickWeapon", &ShopView::OnClickWeaponTab)
      .Method("OnClickSkin", &ShopView::OnClickSkin)
      .Method("OnClickCurrency", &ShopView::OnClickCurrency)
      .Method("OnClickDiscount", &ShopView::OnClickDiscount)
      .Method("Refresh", &ShopView::Refresh);
}

}  // namespace qb
