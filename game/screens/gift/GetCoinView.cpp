/*
 * Offers a sum of gold, pays it once after a successful advert, then closes the screen. OnOpen
 * clears the state of the last visit and RefreshCoinNum works out the sum as text in num. That
 * same text is what OnAdvertResult pays, so earnings that change while the advert runs do not
 * alter the gift. advertPending_ blocks a second request and collected_ a second payment.
 */
#include "game/screens/gift/GetCoinView.h"

#include "game/bridge/ADMgr.h"
#include "game/config/Tables.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/kits/ConverTool.h"
#include "game/profile/PlayerData.h"
#include "game/screens/gift/GiftTally.h"
#include "game/screens/home/UICurrency.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <limits>
#include <utility>

namespace qb {
namespace {

constexpr int kGold = 1;

// The template's captions are English; the Chinese build shows its own.
void LocaliseLabels(eng::Transform& root) {
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Panel/Title", "金币礼包"},
      {"Panel/Hint", "看视频领取金币"},
      {"Panel/Btn_Get/Label", "领取"},
  };
  for (const auto& [path, caption] : labels) {
    eng::Transform* found = root.Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

// Compares against the room left above b, because a + b itself would already have wrapped round.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// The zero test comes first because it guards the division; a factor of 0 gives 0.
std::uint64_t SaturatingTimes(std::uint64_t a, std::uint64_t times) {
  return times != 0 && a > std::numeric_limits<std::uint64_t>::max() / times ? std::numeric_limits<std::uint64_t>::max()
                                                                            : a * times;
}

}  // namespace

void GetCoinView::Awake() {
  Form::Awake();
  LocaliseLabels(*transform());
  if (getBtn) Keep(getBtn->onClick.AddListener([this] { GetCoin(); }));
  if (closeBtn) Keep(closeBtn->onClick.AddListener([this] { CloseView(); }));
}

void GetCoinView::OnOpen() {
  Form::OnOpen();
  advertPending_ = false;
  collected_ = false;
  // A delayed close left from an earlier opening would otherwise shut this one.
  CancelInvoke("CloseView");
  TrackOther("30");
  TrackOther("31");
  RefreshCoinNum();
  if (currency) currency->Refresh();
}

// For example, 50 gold per second and a level worth 200 give 50 * 180 + 200 * 3 = 9600.
std::uint64_t GetCoinView::Offer(std::uint64_t goldPerSecond, std::uint64_t levelGold) {
  // A save edited to an absurd earning offers the most gold there is, not a
  // wrapped-round handful.
  return SaturatingAdd(SaturatingTimes(goldPerSecond, kEarningSeconds), SaturatingTimes(levelGold, kLevelGoldTimes));
}

void GetCoinView::RefreshCoinNum() {
  PlayerData& profile = PlayerData::Instance();
  const int level = profile.my_GameData.NowLevel;
  // Levels count from 1 and rows from 0, so level 1 reads row 0. A level outside the table gives
  // no row, and the offer is then the earnings part alone.
  const Struct_Level* row =
      level >= 1 && static_cast<std::size_t>(level) <= Struct_Level::Count() ? Struct_Level::Row(static_cast<std::size_t>(level - 1)) : nullptr;
  num = std::to_string(Offer(profile.GetSecondEarning(), row ? row->gold : 0));
  numToK = ConverTool::ToK(num);
  if (coinText) coinText->set_text(numToK);
  // The last payout switched the button off.
  if (getBtn) getBtn->interactable = true;
}

void GetCoinView::GetCoin() {
  if (collected_ || advertPending_) return;
  TrackOther("32");
  // Set before asking: the bridge may answer before the call returns.
  advertPending_ = true;
  // When the request is refused no answer is awaited, so the flag is dropped and the button can be
  // tried again.
  if (!AskRewardAdvert(this, &GetCoinView::OnAdvertResult)) advertPending_ = false;
}

void GetCoinView::OnAdvertResult(RewardAdsResult result) {
  advertPending_ = false;
  TrackOther("33");
  // A failed advert leaves the offer and the button as they were, so the player may ask again.
  if (result != RewardAdsResult::SUCCESS || collected_) return;
  TrackOther("34");
  collected_ = true;
  PlayerData& profile = PlayerData::Instance();
  // The tally counts the gift only when the profile reports the gold as added.
  if (profile.AddPropCount(PropType::Gold, num)) {
    GiftTally& tally = GiftTally::Get();
    ++tally.coinGifts;
    tally.coinGold += static_cast<std::int64_t>(std::stoull(num));
  }
  profile.SaveData();
  if (MainFormLayer* main = MainFormLayer::Instance()) {
    // The reward effect starts at the button, or at the screen's own position if there is none.
    const glm::vec3 from = getBtn ? getBtn->transform()->position() : transform()->position();
    eng::Transform* to = currency && currency->gold ? currency->gold->transform() : nullptr;
    main->GetRewardUIEffect(kGold, from, to, nullptr);
  }
  if (getBtn) getBtn->interactable = false;
  NotificationMgr::Instance().PostNotification(Notifications::RefreshGold);
  if (currency) currency->Refresh();
  Invoke("CloseView", kCloseDelay);
}

void GetCoinView::CloseView() {
  // Closing by hand within the two seconds after a payout must also stop the timer, or it would
  // fire later.
  CancelInvoke("CloseView");
  if (MainFormLayer* main = MainFormLayer::Instance()) main->CloseForm(Forms::GetCoinView, {});
}

}  // namespace qb
