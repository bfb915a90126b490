/*
 * Runs the sign-in screen: it works out the cycle day, hands it to the day items and offers
 * today's reward doubled for an advert. Awake does the one-time work of captions and listeners,
 * while OnOpen repeats whatever depends on the date or the profile. The double claim goes from
 * RewardOnClick through the advert to OnDoubleAdvert, which leaves the payment to the item's own
 * OnClick. The day must be read before the buttons and items are set up, as both depend on nowDay.
 */
#include "game/screens/sign/SignView.h"

#include "game/core/assets/LocalizationMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/screens/level/LevelScreenAdverts.h"
#include "game/screens/sign/SignCalendar.h"
#include "game/screens/sign/SignItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

namespace qb {
namespace {

// The template's captions are English; the Chinese build shows its own.
void LocaliseLabels(eng::Transform& root) {
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Panel/Title", "每日签到"},
      {"Panel/Hint", "点击今天的奖励领取"},
      {"Panel/Btn_Reward/Label", "双倍领取"},
      {"Panel/Btn_Weapon/Label", "双倍领取"},
  };
  for (const auto& [path, caption] : labels) {
    // A path that is not found, or an object without a text, is passed over, so a changed template
    // loses a caption rather than crashing.
    eng::Transform* found = root.Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
  const std::pair<const char*, const char*> dayLabels[] = {
      {"Tip_Today/Label", "今天"}, {"Tip_MakeUp/Label", "补签"}, {"Tip_Missed/Label", "错过"}, {"Des_Ad/Label", "观看"}};
  for (int day = 1; day <= 7; ++day)
    for (const auto& [path, caption] : dayLabels) {
      eng::Transform* found = root.Find("Panel/Content/Day" + std::to_string(day) + "/" + path);
      if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
    }
}

void Shown(eng::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void SignView::Awake() {
  Form::Awake();
  LocaliseLabels(*transform());
  GetNowDate();
  AddOnClickFunc();
}

int SignView::GetNowDate() {
  const GameData& data = PlayerData::Instance().my_GameData;
  nowDay = SignCalendar::CycleDay(SignCalendar::Today(), data.signDate);
  return nowDay;
}

void SignView::AddOnClickFunc() {
  if (eng::Button* button = closeBtn.get()) Keep(button->onClick.AddListener([this] { CloseView(); }));
  if (eng::Button* button = rewardBtn.get()) Keep(button->onClick.AddListener([this] { RewardOnClick(); }));
  // Shares the double claim's handler; which of the two buttons can be tapped is decided by
  // ShowBigButtons.
  if (eng::Button* button = weaponBtn.get()) Keep(button->onClick.AddListener([this] { RewardOnClick(); }));
  ShowBigButtons();
}

// The weapon button stands in for the double claim on the day 7 that still
// gives the weapon.
void SignView::ShowBigButtons() {
  const bool weaponDay = nowDay == 7 && !PlayerData::Instance().my_GameData.isRewardAK;
  Shown(weaponBtn.get(), weaponDay);
  Shown(rewardBtn.get(), !weaponDay);
}

void SignView::OnOpen() {
  Form::OnOpen();
  // A run that goes on past midnight opens on the new day.
  GetNowDate();
  ShowBigButtons();
  // A request left unanswered by an earlier visit would otherwise keep the big button blocked.
  waitingAdvert_ = false;
  InitItem();
  TrackOther("21");
  TrackOther("24");
}

void SignView::OnClose() {
  // A claim's delayed return home belongs to this visit.
  for (const auto& item : items)
    if (item) item->CancelInvoke();
}

void SignView::InitItem() {
  items.clear();
  eng::Transform* list = content.get();
  if (!list) return;
  for (int i = 0; i < list->childCount(); ++i) {
    SignItem* item = list->GetChild(i)->gameObject()->GetComponent<SignItem>();
    if (!item) continue;
    item->CancelInvoke();
    // The id is the number of items found so far, so children without a SignItem use up no day: if
    // the second child has none, the third becomes id 1, day 2.
    item->InitInfo(static_cast<int>(items.size()), nowDay);
    items.emplace_back(item);
  }
}

void SignView::RewardOnClick() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
  // One advert at a time, and none once today's reward is taken: it would
  // pay nothing.
  const std::size_t today = static_cast<std::size_t>(nowDay - 1);
  // The size test also covers a screen whose content is missing, where the list of items is empty.
  if (waitingAdvert_ || today >= items.size() || !items[today] || items[today]->isRewarded) return;
  // The day is fixed when the advert is requested, so the answer is matched to that day even if
  // nowDay has been read anew since.
  s_NowDay = nowDay;
  waitingAdvert_ = true;
  TrackOther("25");
  if (!AskRewardAdvert(this, &SignView::OnDoubleAdvert)) OnDoubleAdvert(RewardAdsResult::FAIL);
}

void SignView::OnDoubleAdvert(RewardAdsResult result) {
  waitingAdvert_ = false;
  TrackOther("22");
  if (result != RewardAdsResult::SUCCESS) return;
  TrackOther("23");
  const std::size_t index = static_cast<std::size_t>(s_NowDay - 1);
  // If today's item was tapped while the advert ran, its isRewarded flag makes this call do
  // nothing, so the day is not paid twice.
  if (index < items.size() && items[index]) items[index]->OnClick(2);
}

void SignView::CloseView() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::HomeView, true, {});
}

}  // namespace qb
