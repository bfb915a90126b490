/*
 * Makes the gift screens known to the engine: their counters to the summary, their components to
 * the type registry. The registry pairs each name with a member pointer, so scene data can refer
 * to fields and handlers by text. The names therefore have to stay in step with whatever uses
 * them, even if a member is renamed.
 */
#include "game/screens/ScreenComponents.h"

#include "game/core/ui/Form.h"
#include "game/screens/gift/GetCoinView.h"
#include "game/screens/gift/GiftBallGroup.h"
#include "game/screens/gift/GiftBallItem.h"
#include "game/screens/gift/GiftTally.h"
#include "game/screens/gift/GiftView.h"
#include "game/screens/home/UICurrency.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Summary.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qb {

void RegisterGiftScreens() {
  // The tally is read when the summary calls the function, so the report carries the counts of
  // that moment and not those at registration.
  eng::Summary::Add("gift", [] {
    const GiftTally& t = GiftTally::Get();
    return nlohmann::json{{"screens", t.screens}, {"balloons", t.balloons}, {"gold", t.gold},
                          {"diamond", t.diamond}, {"weapons", t.weapons},   {"coinGifts", t.coinGifts},
                          {"coinGold", t.coinGold}};
  });
  auto& types = eng::TypeRegistry::Get();
  // The balloon adds no click listeners in its own code, so its two tap handlers are offered by
  // name. weaponModel is left out because it is filled only when a weapon is won.
  types.Register<GiftBallItem>("GiftBallItem")
      .Field("selected", &GiftBallItem::selected)
      .Field("btn_ADGet", &GiftBallItem::btn_ADGet)
      .Field("btn_GiftBall", &GiftBallItem::btn_GiftBall)
      .Field("gift_Diamond", &GiftBallItem::gift_Diamond)
      .Field("gift_Gold", &GiftBallItem::gift_Gold)
      .Field("gift_Weapon", &GiftBallItem::gift_Weapon)
      .Field("balloonAnim", &GiftBallItem::balloonAnim)
      .Field("balloonName", &GiftBallItem::balloonName)
      .Field("balloonBoomName", &GiftBallItem::balloonBoomName)
      .Method("OnClickGiftBall", &GiftBallItem::OnClickGiftBall)
      .Method("OnClickADGet", &GiftBallItem::OnClickADGet);
  // giftBallArray has no entry, as OnEnable rebuilds it from the template each time.
  types.Register<GiftBallGroup>("GiftBallGroup")
      .Field("giftBallItem", &GiftBallGroup::giftBallItem)
      .Field("firstGift", &GiftBallGroup::firstGift);
  types.Register<GiftView>("GiftView")
      .Base<Form>()
      .Field("btn_next", &GiftView::btn_next)
      .Field("ballGroup", &GiftView::ballGroup)
      .Field("modelCamera", &GiftView::modelCamera)
      .Method("ShowBtnNext", &GiftView::ShowBtnNext)
      .Method("OnClickNext", &GiftView::OnClickNext);
  // Both buttons are wired in Awake, so GetCoin needs no entry here. CloseView is registered under
  // the same text that the screen passes to Invoke and CancelInvoke.
  types.Register<GetCoinView>("GetCoinView")
      .Base<Form>()
      .Field("getBtn", &GetCoinView::getBtn)
      .Field("closeBtn", &GetCoinView::closeBtn)
      .Field("coinText", &GetCoinView::coinText)
      .Field("currency", &GetCoinView::currency)
      .Field("num", &GetCoinView::num)
      .Field("numToK", &GetCoinView::numToK)
      .Method("CloseView", &GetCoinView::CloseView);
}

}  // namespace qb
