/*
 * Makes the lottery known to the engine: its component types with their fields and methods by
 * name, and a summary of the profile's lottery counters. RegisterLotteryScreens does both in one
 * call, passing LotterySummary as a function so that the counters are read when a summary is asked
 * for and not at registration.
 */
#include "game/screens/ScreenComponents.h"

#include "game/core/ui/Form.h"
#include "game/profile/PlayerData.h"
#include "game/screens/home/UICurrency.h"
#include "game/screens/lottery/LotteryItem.h"
#include "game/screens/lottery/LotteryView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Summary.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {
namespace {

// The wheel's counters as the profile keeps them.
nlohmann::json LotterySummary() {
  // sinceGuaranteed includes the guaranteed spin itself: the count is zeroed when that spin starts
  // and raised when its prize is shown, so it reads 1 afterwards. advertSpinsToday goes back to 0
  // when the lottery screen opens on a new day, so until then it still holds the earlier day's
  // number.
  const GameData& data = PlayerData::Instance().my_GameData;
  return {{"sinceGuaranteed", data.lotteryNum}, {"guaranteedGiven", data.isRewardLottery},
          {"advertSpinsToday", data.adLotteryNum}};
}

}  // namespace

void RegisterLotteryScreens() {
  eng::Summary::Add("lottery", LotterySummary);
  auto& types = eng::TypeRegistry::Get();
  types.Register<LotteryItem>("LotteryItem")
      .Field("selectBg", &LotteryItem::selectBg)
      .Field("modelRoot", &LotteryItem::modelRoot)
      .Field("icon", &LotteryItem::icon)
      .Field("rewardName", &LotteryItem::rewardName);
  // The names are plain strings beside the member pointers, so renaming a member does not rename
  // its entry. UnlockGetButton is also the string ShowReward hands to Invoke, and the two
  // spellings have to stay equal.
  types.Register<LotteryView>("LotteryView")
      .Base<Form>()
      .Field("content", &LotteryView::content)
      .Field("arrow", &LotteryView::arrow)
      .Field("diamondBtn", &LotteryView::diamondBtn)
      .Field("adBtn", &LotteryView::adBtn)
      .Field("closeBtn", &LotteryView::closeBtn)
      .Field("getBtn", &LotteryView::getBtn)
      .Field("rewardIcon", &LotteryView::rewardIcon)
      .Field("weaponRoot", &LotteryView::weaponRoot)
      .Field("modelRoot", &LotteryView::modelRoot)
      .Field("rewardNum", &LotteryView::rewardNum)
      .Field("bottomText", &LotteryView::bottomText)
      .Field("adText", &LotteryView::adText)
      .Field("currency", &LotteryView::currency)
      .Field("rewardPanel", &LotteryView::rewardPanel)
      .Field("circles", &LotteryView::circles)
      .Field("rotateSpeed", &LotteryView::rotateSpeed)
      .Field("getDelay", &LotteryView::getDelay)
      .Method("DiamondLottery", &LotteryView::DiamondLottery)
      .Method("AdLottery", &LotteryView::AdLottery)
      .Method("GetReward", &LotteryView::GetReward)
      .Method("CloseForm", &LotteryView::CloseForm)
      .Method("UnlockGetButton", &LotteryView::UnlockGetButton);
}

}  // namespace qb
