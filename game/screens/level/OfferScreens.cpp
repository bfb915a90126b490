/*
 * Enters the revive screen and the weapon offer screen in the type registry under text names.
 */
#include "game/screens/ScreenComponents.h"
#include "game/screens/level/GunPushView.h"
#include "game/screens/level/ReviveView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace qb {

void RegisterOfferScreens() {
  auto& types = eng::TypeRegistry::Get();
  // OnEnable overwrites get_gold, clickAd, count and countTime, so values set through these names
  // before then do not last.
  types.Register<ReviveView>("ReviveView")
      .Base<Form>()
      .Field("countDown", &ReviveView::countDown)
      .Field("goldItem", &ReviveView::goldItem)
      .Field("get_gold", &ReviveView::get_gold)
      .Field("countTime", &ReviveView::countTime)
      .Field("count", &ReviveView::count)
      .Field("clickAd", &ReviveView::clickAd)
      .Method("OnClickAdButton", &ReviveView::OnClickAdButton);
  // InitView recomputes isArmor, isFree and id at each opening. DelayOpenBack is also named as a
  // string in the screen's Invoke and CancelInvoke calls, so a rename has to cover those too.
  // OnAdvertResult has no entry because it is passed as a member pointer.
  types.Register<GunPushView>("GunPushView")
      .Base<Form>()
      .Field("modelPos", &GunPushView::modelPos)
      .Field("adBtn", &GunPushView::adBtn)
      .Field("backBtn", &GunPushView::backBtn)
      .Field("freeBtn", &GunPushView::freeBtn)
      .Field("weaponName", &GunPushView::weaponName)
      .Field("weaponObj", &GunPushView::weaponObj)
      .Field("delayTime", &GunPushView::delayTime)
      .Field("rotateAngle", &GunPushView::rotateAngle)
      .Field("isArmor", &GunPushView::isArmor)
      .Field("isFree", &GunPushView::isFree)
      .Field("id", &GunPushView::id)
      .Field("modelCamera", &GunPushView::modelCamera)
      .Method("InitView", &GunPushView::InitView)
      .Method("DelayOpenBack", &GunPushView::DelayOpenBack)
      .Method("FreeEvent", &GunPushView::FreeEvent)
      .Method("ADClickEvent", &GunPushView::ADClickEvent)
      .Method("BackClickEvent", &GunPushView::BackClickEvent);
}

}  // namespace qb
