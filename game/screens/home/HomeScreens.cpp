/*
 * Ties the home screens' components to string names in the shared type registry, so that their
 * fields and methods can be reached by name at run time. Each entry pairs a string with a member
 * pointer. Renaming a member in its class therefore breaks the build here, while a changed string
 * still compiles and fails only where the old name is looked up.
 */
#include "game/screens/ScreenComponents.h"
#include "game/screens/home/DiamondCount.h"
#include "game/screens/home/HomeView.h"
#include "game/screens/home/HomeViewLevel.h"
#include "game/screens/home/NewTaskTag.h"
#include "game/screens/home/SettingView.h"
#include "game/screens/home/UICurrency.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qb {

void RegisterHomeScreens() {
  auto& types = eng::TypeRegistry::Get();
  // The tag's parts are listed as fields only, because its content is filled from code: HomeView
  // calls Init with a target row.
  types.Register<NewTaskTag>("NewTaskTag")
      .Field("icon", &NewTaskTag::icon)
      .Field("bg", &NewTaskTag::bg)
      .Field("iconNum", &NewTaskTag::iconNum)
      .Field("iconNumBg", &NewTaskTag::iconNumBg)
      .Field("targetText", &NewTaskTag::targetText);
  // One marker of the track. HomeViewLevel below holds these in its items list and calls Init on
  // them directly, so no method needs a name here.
  types.Register<HomeViewLevelContent>("HomeViewLevelContent")
      .Field("bottom", &HomeViewLevelContent::bottom)
      .Field("top", &HomeViewLevelContent::top);
  types.Register<HomeViewLevel>("HomeViewLevel")
      .Field("items", &HomeViewLevel::items)
      .Field("image", &HomeViewLevel::image)
      .Field("text", &HomeViewLevel::text);
  // Refresh is registered as well as the two labels, so it can be called by name.
  types.Register<UICurrency>("UICurrency")
      .Field("gold", &UICurrency::gold)
      .Field("diamond", &UICurrency::diamond)
      .Method("Refresh", &UICurrency::Refresh);
  // RefreshShopDiamond has no entry because it is reached through the notification that Awake
  // subscribes to, not by name.
  types.Register<DiamondCount>("DiamondCount")
      .Field("text_DiamondCount", &DiamondCount::text_DiamondCount)
      .Field("text_bg", &DiamondCount::text_bg)
      .Method("ShowUI", &DiamondCount::ShowUI)
      .Method("HideUI", &DiamondCount::HideUI);
  // Base ties in what Form registers for itself. Members that the screen makes or works out while
  // running, such as rt, skyColor, datas and modelCacheMap, have no entry. The spellings misson
  // and missonLevelText match the members and must change together with whatever looks them up.
  types.Register<HomeView>("HomeView")
      .Base<Form>()
      .Field("btn_Start", &HomeView::btn_Start)
      .Field("img_Start", &HomeView::img_Start)
      .Field("leftDoor", &HomeView::leftDoor)
      .Field("rightDoor", &HomeView::rightDoor)
      .Field("coinGiftBtn", &HomeView::coinGiftBtn)
      .Field("levelText", &HomeView::levelText)
      .Field("realMenu", &HomeView::realMenu)
      .Field("modelCamera", &HomeView::modelCamera)
      .Field("img_modelCamera", &HomeView::img_modelCamera)
      .Field("modelRoot", &HomeView::modelRoot)
      .Field("giftDelay", &HomeView::giftDelay)
      .Field("taskTag1", &HomeView::taskTag1)
      .Field("taskTag2", &HomeView::taskTag2)
      .Field("misson", &HomeView::misson)
      .Field("missonLevelText", &HomeView::missonLevelText)
      .Field("turnSpeed", &HomeView::turnSpeed)
      .Method("OnClickStart", &HomeView::OnClickStart)
      .Method("OnClickMenu", &HomeView::OnClickMenu)
      .Method("OnClickCloseMenu", &HomeView::OnClickCloseMenu)
      .Method("OnClickShop", &HomeView::OnClickShop)
      .Method("OnClickArms", &HomeView::OnClickArms)
      .Method("OnClickBase", &HomeView::OnClickBase)
      .Method("OnClickPrize", &HomeView::OnClickPrize)
      .Method("OnClickLottery", &HomeView::OnClickLottery)
      .Method("OnClickSetting", &HomeView::OnClickSetting)
      .Method("OpenCoinGift", &HomeView::OpenCoinGift)
      .Method("ShowCoinGift", &HomeView::ShowCoinGift)
      .Method("SetPlayerModel", &HomeView::SetPlayerModel);
  // The click handlers are reached by these strings, so a handler added to the class also needs a
  // Method line here before it can be called by name.
  types.Register<SettingView>("SettingView")
      .Base<Form>()
      .Field("musicBar", &SettingView::musicBar)
      .Field("musicValue", &SettingView::musicValue)
      .Field("soundBar", &SettingView::soundBar)
      .Field("soundValue", &SettingView::soundValue)
      .Field("vibrationValue", &SettingView::vibrationValue)
      .Field("fullscreenValue", &SettingView::fullscreenValue)
      .Field("frameCapValue", &SettingView::frameCapValue)
      .Field("languageValue", &SettingView::languageValue)
      .Field("languageNote", &SettingView::languageNote)
      .Field("languageNoteText", &SettingView::languageNoteText)
      .Method("OnClickBack", &SettingView::OnClickBack)
      .Method("OnClickMusicDown", &SettingView::OnClickMusicDown)
      .Method("OnClickMusicUp", &SettingView::OnClickMusicUp)
      .Method("OnClickSoundDown", &SettingView::OnClickSoundDown)
      .Method("OnClickSoundUp", &SettingView::OnClickSoundUp)
      .Method("OnClickVibration", &SettingView::OnClickVibration)
      .Method("OnClickFullscreen", &SettingView::OnClickFullscreen)
      .Method("OnClickFrameCap", &SettingView::OnClickFrameCap)
      .Method("OnClickLanguage", &SettingView::OnClickLanguage);
}

}  // namespace qb
