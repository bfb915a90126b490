/*
 * Registers the end shop's card and view under string names and adds an "endShop" entry to the run
 * summary. The entry reports the counters of EndShopTally, which the cards raise as they sell
 * weapons and pay out packs.
 */
#include "game/screens/ScreenComponents.h"
#include "game/screens/endshop/EndShopItem.h"
#include "game/screens/endshop/EndShopTally.h"
#include "game/screens/endshop/EndShopView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Summary.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qb {

void RegisterEndShopScreens() {
  // The lambda captures nothing and fetches the tally when it is called, so it reports the counts
  // at that moment, also after a Reset. The weapon ids become an array in the order bought.
  eng::Summary::Add("endShop", [] {
    const EndShopTally& t = EndShopTally::Get();
    return nlohmann::json{{"opened", t.opened},
                          {"weaponsBought", t.weaponsBought},
                          {"diamondsSpent", t.diamondsSpent},
                          {"packs", t.packs},
                          {"packDiamonds", t.packDiamonds}};
  });
  auto& types = eng::TypeRegistry::Get();
  // The shop row and the advert notes are not listed: InitItem and AdEvent set them while the shop
  // runs.
  types.Register<EndShopItem>("EndShopItem")
      .Field("itemName", &EndShopItem::itemName)
      .Field("adBtn", &EndShopItem::adBtn)
      .Field("buyBtn", &EndShopItem::buyBtn)
      .Field("priceText", &EndShopItem::priceText)
      .Field("countText", &EndShopItem::countText)
      .Field("modelPos", &EndShopItem::modelPos)
      .Field("icon", &EndShopItem::icon)
      .Field("currency", &EndShopItem::currency)
      .Field("diamondNum", &EndShopItem::diamondNum)
      .Field("weaponId", &EndShopItem::weaponId)
      .Field("weaponModel", &EndShopItem::weaponModel)
      .Method("BuyEvent", &EndShopItem::BuyEvent)
      .Method("AdEvent", &EndShopItem::AdEvent);
  // Form is named as the base, which ties the view's entry to that of its parent class.
  types.Register<EndShopView>("EndShopView")
      .Base<Form>()
      .Field("content", &EndShopView::content)
      .Field("backBtn", &EndShopView::backBtn)
      .Field("currency", &EndShopView::currency)
      .Field("items", &EndShopView::items)
      .Field("modelCamera", &EndShopView::modelCamera)
      .Method("BackEvent", &EndShopView::BackEvent);
}

}  // namespace qb
