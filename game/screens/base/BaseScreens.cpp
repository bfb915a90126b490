/*
 * Registers the base scene's components under string names and adds a "base" entry to the run
 * summary. Each registered string is tied to a member pointer, so a component's fields and click
 * handlers can be reached by name. The summary entry works the other way: it is handed over as a
 * function and reads the profile and the running controller when it is called, not at
 * registration.
 */
#include "game/screens/ScreenComponents.h"

#include "game/core/ui/Form.h"
#include "game/profile/PlayerData.h"
#include "game/screens/base/BaseController.h"
#include "game/screens/base/BaseView.h"
#include "game/screens/base/SafeBox.h"
#include "game/screens/base/UIBaseRoomReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Summary.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {
namespace {

// The base as the profile keeps it: each room's level (0 while locked),
// the gold per second and what waits in the safe box; and, while the base
// scene runs, the room the camera faces.
nlohmann::json BaseSummary() {
  // The profile is read afresh on every call, so the entry shows the state at that moment.
  PlayerData& profile = PlayerData::Instance();
  nlohmann::json levels = nlohmann::json::array();
  int unlocked = 0;
  // The map is ordered by key, so the levels come out by rising room index. With room 0 at level 7
  // and room 1 locked, the result is [7, 0] and one room unlocked.
  for (const auto& [room, state] : profile.my_GameData.BaseRoomUpGradeData) {
    levels.push_back(state.unLockde ? state.curLevel : 0);
    unlocked += state.unLockde ? 1 : 0;
  }
  nlohmann::json out = {{"roomsUnlocked", unlocked},
                        {"roomLevels", levels},
                        {"goldPerSecond", profile.GetSecondEarning()},
                        {"safeBox", profile.my_GameData.onlineEarning}};
  // The key is absent outside the base scene, so a reader has to treat "room" as optional.
  if (BaseController* controller = BaseController::Instance()) out["room"] = controller->roomIndex;
  return out;
}

}  // namespace

void RegisterBaseScreens() {
  eng::Summary::Add("base", BaseSummary);
  auto& types = eng::TypeRegistry::Get();
  types.Register<BaseController>("BaseController")
      .Field("slideSpeed", &BaseController::slideSpeed)
      .Field("roomCamera", &BaseController::roomCamera)
      .Field("roomDoor", &BaseController::roomDoor)
      .Field("cameraTrack", &BaseController::cameraTrack)
      .Field("doorUpDistance", &BaseController::doorUpDistance)
      .Field("snapTime", &BaseController::snapTime)
      .Field("doorTime", &BaseController::doorTime);
  // nowTime is not listed: it is running state that Start sets from the clock.
  types.Register<SafeBox>("SafeBox")
      .Field("text_secEearn", &SafeBox::text_secEearn)
      .Field("text_allEarning", &SafeBox::text_allEarning)
      .Field("coinTrs", &SafeBox::coinTrs)
      .Field("btn_Box", &SafeBox::btn_Box)
      .Method("OnClickGetEarning", &SafeBox::OnClickGetEarning);
  types.Register<UIBaseRoomReward>("UIBaseRoomReward")
      .Field("rewardDiamond", &UIBaseRoomReward::rewardDiamond)
      .Method("OnClickGet", &UIBaseRoomReward::OnClickGet);
  // The prices, roomUnlocked and room_ are not listed, since the view fills them while it runs.
  // The methods listed are the click handlers; the show, hide and refresh handlers are reached
  // through the notifications bound in Awake.
  types.Register<BaseView>("BaseView")
      .Base<Form>()
      .Field("btn_UpgradeGold", &BaseView::btn_UpgradeGold)
      .Field("btn_UpgradeDiamond", &BaseView::btn_UpgradeDiamond)
      .Field("upgradeFill", &BaseView::upgradeFill)
      .Field("btn_UnLock", &BaseView::btn_UnLock)
      .Field("upgrade", &BaseView::upgrade)
      .Field("upPoint", &BaseView::upPoint)
      .Field("downPoint", &BaseView::downPoint)
      .Field("img_UpGradeFill", &BaseView::img_UpGradeFill)
      .Field("text_goldCost", &BaseView::text_goldCost)
      .Field("text_diamondCost", &BaseView::text_diamondCost)
      .Field("text_roomLevel", &BaseView::text_roomLevel)
      .Field("text_unLock", &BaseView::text_unLock)
      .Field("baseReward", &BaseView::baseReward)
      .Field("safeBox", &BaseView::safeBox)
      .Method("OnClickBack", &BaseView::OnClickBack)
      .Method("OnClickUpGrade_Gold", &BaseView::OnClickUpGrade_Gold)
      .Method("OnClickUpGrade_Diamond", &BaseView::OnClickUpGrade_Diamond)
      .Method("OnClickUnlockRoom", &BaseView::OnClickUnlockRoom);
}

}  // namespace qb
