/*
 * Describes the screen and HUD components to the type registry, pairing text names with C++
 * classes and member pointers. The loading, tips and in-level types are listed here one by one,
 * while the other screen groups are registered by their own functions, called at the end. The
 * names are plain strings, so whatever refers to a type or field by name depends on their exact
 * spelling.
 */
#include "game/screens/ScreenComponents.h"

#include "game/core/ui/Form.h"
#include "game/screens/home/IAPLoadingView.h"
#include "game/screens/home/LoadingView.h"
#include "game/screens/home/TipsView.h"
#include "game/screens/level/GameView.h"
#include "game/screens/level/HudWidgets.h"
#include "game/screens/level/KillUIController.h"
#include "game/screens/level/UIMgz.h"
#include "game/screens/level/UIPlayerHP.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {

void RegisterScreenComponents() {
  // The reference matters: the entries must go into the shared registry itself, not into a copy of
  // it.
  auto& types = eng::TypeRegistry::Get();
  // Each chain describes one type: Register opens it under its name, Base gives the parent class
  // and Field ties a name to a member. The compiler checks the member pointers but not the
  // strings, so renaming a member stops the build here, while a mistyped string passes unnoticed.
  types.Register<LoadingView>("LoadingView")
      .Base<Form>()
      .Field("type", &LoadingView::type)
      .Field("m_ProgressImg", &LoadingView::m_ProgressImg)
      .Field("m_ProgressText", &LoadingView::m_ProgressText);
  types.Register<TipsView>("TipsView").Base<Form>().Field("m_TipsText", &TipsView::m_TipsText).Field("oriPos", &TipsView::oriPos);
  // Adds no fields of its own; only the link to Form is recorded.
  types.Register<IAPLoadingView>("IAPLoadingView").Base<Form>();
  // Registered without Base<Form>, unlike the views around it, so the registry is not told of any
  // parent class.
  types.Register<MapCountPoint>("MapCountPoint").Field("my_ImgFilled", &MapCountPoint::my_ImgFilled);
  types.Register<GameView_Task>("GameView_Task")
      .Field("icon", &GameView_Task::icon)
      .Field("iconNum", &GameView_Task::iconNum)
      .Field("iconVictory", &GameView_Task::iconVictory)
      .Field("iconMask", &GameView_Task::iconMask)
      .Field("iconNumbg", &GameView_Task::iconNumbg)
      .Field("bg", &GameView_Task::bg)
      .Field("finishCount", &GameView_Task::finishCount)
      .Field("needCount", &GameView_Task::needCount)
      .Field("typeName", &GameView_Task::typeName);
  // `freq` and `_freq` are two separate members, and the underscore is part of the registered
  // name.
  types.Register<GameView_Timer>("GameView_Timer")
      .Field("text", &GameView_Timer::text)
      .Field("time", &GameView_Timer::time)
      .Field("freq", &GameView_Timer::freq)
      .Field("_freq", &GameView_Timer::_freq);
  // The string "my_mapPonitArray" repeats the member's spelling. Changing the string alone would
  // still compile, but a lookup by the present name would no longer find the field.
  types.Register<GameView>("GameView")
      .Base<Form>()
      .Field("backGround", &GameView::backGround)
      .Field("mapPointPos", &GameView::mapPointPos)
      .Field("mapPoint", &GameView::mapPoint)
      .Field("my_mapPonitArray", &GameView::my_mapPonitArray)
      .Field("pointIndex", &GameView::pointIndex)
      .Field("levelText", &GameView::levelText)
      .Field("levelText_bg", &GameView::levelText_bg)
      .Field("img_LockAndKill_Icon", &GameView::img_LockAndKill_Icon)
      .Field("armorNum", &GameView::armorNum)
      .Field("armorImg", &GameView::armorImg)
      .Field("my_bulletIndex", &GameView::my_bulletIndex)
      .Field("enemyHead", &GameView::enemyHead)
      .Field("lockIcon", &GameView::lockIcon)
      .Field("killRewardPrefab", &GameView::killRewardPrefab)
      .Field("killRewardOffset", &GameView::killRewardOffset)
      .Field("killRewardUpDistance", &GameView::killRewardUpDistance)
      .Field("killRewardUpTime", &GameView::killRewardUpTime)
      .Field("UICamera", &GameView::UICamera)
      .Field("timerObj", &GameView::timerObj)
      .Field("skillIcon", &GameView::skillIcon)
      .Field("taskTag1", &GameView::taskTag1)
      .Field("taskTag2", &GameView::taskTag2);
  types.Register<KillUIController>("KillUIController")
      .Field("m_Effect", &KillUIController::m_Effect)
      .Field("oneSecond", &KillUIController::oneSecond)
      .Field("twoSecond", &KillUIController::twoSecond)
      .Field("curKillType", &KillUIController::curKillType)
      .Field("killTimes", &KillUIController::killTimes);
  // The class and its registered name share this spelling; anything that names the type must use
  // it as it stands.
  types.Register<UIEnemyCnount>("UIEnemyCnount").Field("enemyCount", &UIEnemyCnount::enemyCount);
  types.Register<UIMgz>("UIMgz")
      .Field("img_Bullet", &UIMgz::img_Bullet)
      .Field("gridGroup_Mgz1", &UIMgz::gridGroup_Mgz1)
      .Field("gridGroup_Mgz2", &UIMgz::gridGroup_Mgz2)
      .Field("maxCount", &UIMgz::maxCount)
      .Field("curIndex", &UIMgz::curIndex)
      .Field("Mgz", &UIMgz::Mgz);
  // Capitals vary between these names, my_Hp beside my_HP_Heart, so copy them exactly.
  types.Register<UIPlayerHP>("UIPlayerHP")
      .Field("my_Hp", &UIPlayerHP::my_Hp)
      .Field("my_Hp_Flash", &UIPlayerHP::my_Hp_Flash)
      .Field("my_HP_Heart", &UIPlayerHP::my_HP_Heart)
      .Field("my_HP_heartPos", &UIPlayerHP::my_HP_heartPos)
      .Field("flashTime", &UIPlayerHP::flashTime);
  // The one chain here with a Method: OnClick is registered by name next to the button field, so
  // it can be found by text as well.
  types.Register<Btn_Back>("Btn_Back").Field("btn_Back", &Btn_Back::btn_Back).Method("OnClick", &Btn_Back::OnClick);
  types.Register<UIbillboard>("UIbillboard").Field("my_canvas", &UIbillboard::my_canvas);
  // These calls take no arguments, so `types` is not passed on to them. A new screen group needs
  // its own call here to be covered by RegisterScreenComponents.
  RegisterHomeScreens();
  RegisterOfferScreens();
  RegisterLevelEndScreens();
  RegisterTaskScreens();
  RegisterArmouryScreens();
  RegisterShopScreens();
  RegisterEndShopScreens();
  RegisterBaseScreens();
  RegisterGiftScreens();
  RegisterSignScreens();
  RegisterLotteryScreens();
}

}  // namespace qb
