/*
 * Makes the sign-in's components known to the engine by name and adds a "sign" entry to the
 * summary. The registered strings tie template fields and named calls to the C++ members, so a
 * string and whatever refers to it have to change together. The summary reads the profile and the
 * calendar without changing either.
 */
#include "game/screens/ScreenComponents.h"

#include "game/core/ui/Form.h"
#include "game/profile/PlayerData.h"
#include "game/screens/sign/RewardModelCamera.h"
#include "game/screens/sign/SignCalendar.h"
#include "game/screens/sign/SignItem.h"
#include "game/screens/sign/SignView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Summary.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {
namespace {

// Today's cycle day (0 before the first visit anchored the cycle) and the
// days of this cycle claimed so far.
nlohmann::json SignSummary() {
  PlayerData& profile = PlayerData::Instance();
  const GameData& data = profile.my_GameData;
  nlohmann::json claimed = nlohmann::json::array();
  const auto flags = profile.GetSignDate();
  // Flags are indexed from 0 but reported as days from 1: flags 1, 0, 1, 0, 0, 0, 0 give the list
  // 1, 3.
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i] != 0) claimed.push_back(static_cast<int>(i + 1));
  // Tested first because CycleDay returns 1 to 7 for an anchor of 0 as well, which would look like
  // a real day.
  const int day = data.signDate == 0 ? 0 : SignCalendar::CycleDay(SignCalendar::Today(), data.signDate);
  return {{"day", day}, {"claimed", claimed}, {"weaponGiven", data.isRewardAK}};
}

}  // namespace

void RegisterSignScreens() {
  eng::Summary::Add("sign", SignSummary);
  auto& types = eng::TypeRegistry::Get();
  types.Register<RewardModelCamera>("RewardModelCamera").Field("focus", &RewardModelCamera::focus);
  // The item's rewardBtn is not registered here; SignItem::Awake takes the button from the item's
  // own object when the field is empty.
  types.Register<SignItem>("SignItem")
      .Field("bgs", &SignItem::bgs)
      .Field("tips", &SignItem::tips)
      .Field("dess", &SignItem::dess)
      .Field("textColors", &SignItem::textColors)
      .Field("dayText", &SignItem::dayText)
      .Field("rewardText", &SignItem::rewardText)
      .Field("rewardIcon", &SignItem::rewardIcon)
      .Field("modelRoot", &SignItem::modelRoot)
      .Field("closeDelay", &SignItem::closeDelay)
      .Method("RewardOnClick", &SignItem::RewardOnClick)
      .Method("DelayCloseView", &SignItem::DelayCloseView);
  types.Register<SignView>("SignView")
      .Base<Form>()
      .Field("content", &SignView::content)
      .Field("closeBtn", &SignView::closeBtn)
      .Field("rewardBtn", &SignView::rewardBtn)
      .Field("weaponBtn", &SignView::weaponBtn)
      .Method("RewardOnClick", &SignView::RewardOnClick)
      .Method("CloseView", &SignView::CloseView);
}

}  // namespace qb
