/*
 * Enters the win screen, the fail screen and the weapon unlock panel in the type registry, tying
 * text names to their fields and methods. The registrations do not depend on one another and run
 * no screen code; they record member pointers only.
 */
#include "game/screens/ScreenComponents.h"
#include "game/screens/armoury/WeaponUnlock.h"
#include "game/screens/home/UICurrency.h"
#include "game/screens/level/FailView.h"
#include "game/screens/level/WinView.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {

void RegisterLevelEndScreens() {
  // Taken by reference, so the entries land in the shared registry and not in a copy.
  auto& types = eng::TypeRegistry::Get();
  // Registered without a Form base, unlike the two screens below: it is a part that WinView refers
  // to through my_WeaponUnlock.
  types.Register<WeaponUnlock>("WeaponUnlock")
      .Field("progress", &WeaponUnlock::progress)
      .Field("weaponName", &WeaponUnlock::weaponName)
      .Field("show", &WeaponUnlock::show)
      .Method("ShowDetails", &WeaponUnlock::ShowDetails);
  // The compiler checks the member pointers but not the strings. Renaming a member breaks the
  // build here until the pointer is changed, while a mistyped or stale string compiles without a
  // word, so the two need to be kept in step by hand.
  types.Register<WinView>("WinView")
      .Base<Form>()
      .Field("levelText", &WinView::levelText)
      .Field("levelTextShadow", &WinView::levelTextShadow)
      .Field("getGoldText", &WinView::getGoldText)
      .Field("getDiamondText", &WinView::getDiamondText)
      .Field("my_WeaponUnlock", &WinView::my_WeaponUnlock)
      .Field("btn_Next", &WinView::btn_Next)
      .Field("btn_Back", &WinView::btn_Back)
      .Field("btn_5Reward", &WinView::btn_5Reward)
      .Field("currency", &WinView::currency)
      .Field("adBtn", &WinView::adBtn)
      .Field("coinTrs", &WinView::coinTrs)
      .Field("diamondTrs", &WinView::diamondTrs)
      .Field("rewardTime", &WinView::rewardTime)
      .Field("rewardTime_bg", &WinView::rewardTime_bg)
      .Field("toHomeView", &WinView::toHomeView)
      .Field("getGold", &WinView::getGold)
      .Field("getDiamond", &WinView::getDiamond)
      .Field("get5Reward", &WinView::get5Reward)
      .Field("get_gold_task", &WinView::get_gold_task)
      .Field("get_diamond_task", &WinView::get_diamond_task)
      .Field("getDiamondParent", &WinView::getDiamondParent)
      .Field("getGoldParent", &WinView::getGoldParent)
      .Field("celebrationAnim1", &WinView::celebrationAnim1)
      .Field("celebrationAnim2", &WinView::celebrationAnim2)
      .Field("celebrationAnim3", &WinView::celebrationAnim3)
      .Field("timeScale_1", &WinView::timeScale_1)
      .Field("timeScale_2", &WinView::timeScale_2)
      .Method("OnClickADReward", &WinView::OnClickADReward)
      .Method("OnClickBack", &WinView::OnClickBack)
      .Method("OnClickNext", &WinView::OnClickNext)
      .Method("ShowBtnUI", &WinView::ShowBtnUI)
      .Method("CheckHide", &WinView::CheckHide);
  // Base<Form>() links the entry to Form, so what is listed here are FailView's own members.
  types.Register<FailView>("FailView")
      .Base<Form>()
      .Field("btn_Next", &FailView::btn_Next)
      .Field("text_level", &FailView::text_level)
      .Field("text_levelShadow", &FailView::text_levelShadow)
      .Field("failTip", &FailView::failTip)
      .Field("Btn_ADSkip", &FailView::Btn_ADSkip)
      .Field("normalTips", &FailView::normalTips)
      .Method("OnClickADSkipLevel", &FailView::OnClickADSkipLevel)
      .Method("OnClickNext", &FailView::OnClickNext);
}

}  // namespace qb
