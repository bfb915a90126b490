/*
 * Sets up one day of the sign-in and pays its reward. InitInfo compares the zero-based id with the
 * one-based cycle day to choose the look and whether the button works, then picks the reward row
 * that the captions and the icon or model read. A tap runs through OnClick, which pays at once or,
 * for a made-up day, waits for the advert's answer in OnMakeUpAdvert. Both routes end in
 * GetReward, which adds the reward, marks the day claimed and saves the profile.
 */
#include "game/screens/sign/SignItem.h"

#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/Layers.h"
#include "game/core/events/Paths.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/screens/level/LevelScreenAdverts.h"
#include "game/screens/sign/RewardModelCamera.h"
#include "game/screens/sign/SignCalendar.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace qb {
namespace {

constexpr int kGold = 1, kDiamond = 2, kWeapon = 3;
// Ids count from 0, so day 7 has id 6.
constexpr int kSeventh = 6;

// An index with no matching entry hides the whole set, and null entries are skipped.
void ShowOnly(const std::vector<eng::Ref<eng::GameObject>>& options, int index) {
  for (std::size_t i = 0; i < options.size(); ++i)
    if (eng::GameObject* option = options[i].get()) option->SetActive(static_cast<int>(i) == index);
}

eng::GameObject* LoadTemplate(const std::string& path) {
  if (ResourceMgr* resources = ResourceMgr::Instance()) return resources->LoadPrefabAsset(path);
  return eng::Resources::Load<eng::GameObject>(path);
}

}  // namespace

void SignItem::Awake() {
  if (!rewardBtn) rewardBtn = gameObject()->GetComponent<eng::Button>();
  if (eng::Button* button = rewardBtn.get()) Keep(button->onClick.AddListener([this] { RewardOnClick(); }));
}

bool SignItem::IsToday() const { return id == day_ - 1; }

void SignItem::InitInfo(int itemId, int day) {
  id = itemId;
  day_ = day;
  isAd = false;
  isRewarded = false;
  if (eng::Button* button = rewardBtn.get()) button->interactable = true;
  const std::array<int32_t, 7> flags = PlayerData::Instance().GetSignDate();
  int colour = 2;
  if (IsToday()) {
    RefreshBg(1);
    RefreshTip(0);
    RefreshDes(3);
  } else if (id < day - 1) {
    RefreshBg(0);
    // Only yesterday can be made up: on day 4 that is id 2, while ids 0 and 1 count as gone. On
    // day 1 no id fits, so a day missed in the previous cycle is not offered.
    if (day == id + 2 && flags[static_cast<std::size_t>(id)] == 0) {
      RefreshTip(1);
      RefreshDes(1);
      isAd = true;
      TrackOther("26");
      colour = 1;
    } else {
      RefreshTip(3);
      RefreshDes(0);
      if (eng::Button* button = rewardBtn.get()) button->interactable = false;
      colour = 0;
    }
  } else {
    if (eng::Button* button = rewardBtn.get()) button->interactable = false;
    RefreshTip(3);
    // A seventh day still to come keeps the background and description it already has.
    if (id != kSeventh) {
      RefreshBg(2);
      RefreshDes(3);
    }
  }
  // The row has to be chosen first, since the caption and the model are both built from it.
  SetData();
  RefreshText(colour, day);
  InitModelSprite();
}

void SignItem::SetData() {
  // Once the weapon has been given, day 7 reads row 7, the table's eighth, in place of its own row
  // 6.
  const std::size_t row = PlayerData::Instance().my_GameData.isRewardAK && id == kSeventh ? 7 : static_cast<std::size_t>(id);
  data = row < Struct_dailyconfig::Count() ? Struct_dailyconfig::Row(row) : nullptr;
  if (!data) eng::Log::Error("dailyconfig.csv: no row " + std::to_string(row) + " for sign-in day " + std::to_string(id + 1));
}

void SignItem::RefreshText(int type, int) {
  const eng::Color colour =
      type >= 0 && static_cast<std::size_t>(type) < textColors.size() ? textColors[static_cast<std::size_t>(type)] : eng::Color::White();
  if (eng::Text* text = dayText.get()) {
    text->set_color(colour);
    text->set_text("Day" + std::to_string(id + 1));
  }
  if (eng::Text* text = rewardText.get()) {
    text->set_color(colour);
    if (data) text->set_text(static_cast<int>(data->type) == kWeapon ? data->name : std::to_string(data->coinnum));
  }
}

void SignItem::InitModelSprite() {
  // Hidden before anything else, so a weapon shown on an earlier opening does not stay visible
  // when the row now pays gold or diamonds.
  if (model_) model_->SetActive(false);
  if (!data) return;
  const int type = static_cast<int>(data->type);
  if (type == kGold || type == kDiamond) {
    if (eng::Image* icon = rewardIcon.get()) {
      icon->gameObject()->SetActive(true);
      if (ResourceMgr* resources = ResourceMgr::Instance()) icon->sprite = resources->GetSprite(data->skinid);
      icon->SetNativeSize();
    }
    return;
  }
  if (type != kWeapon) return;
  if (eng::Image* icon = rewardIcon.get()) icon->gameObject()->SetActive(false);
  if (!modelRoot) return;
  // The model is made once; later openings show it again.
  if (model_) {
    model_->SetActive(true);
    return;
  }
  const std::string path = std::string(Paths::WeaponPath) + data->weaponName;
  eng::GameObject* original = LoadTemplate(path);
  if (!original) {
    eng::Log::Error("没有找到预制体" + path);
    return;
  }
  eng::GameObject* model = eng::Instantiate(original, modelRoot.get());
  SetLayerRecursively(model->transform(), GameLayer::Model);
  model_ = model;
}

void SignItem::RefreshBg(int type) { ShowOnly(bgs, type); }
void SignItem::RefreshTip(int index) { ShowOnly(tips, index); }
void SignItem::RefreshDes(int index) { ShowOnly(dess, index); }

void SignItem::RewardOnClick() { OnClick(1); }

void SignItem::OnClick(int mul) {
  // Kept in a static because the advert's callback receives just the result and must still know
  // the multiplier.
  s_Mul = mul;
  if (isRewarded) return;
  // Raised before the advert is asked for, so further taps are ignored while its answer is
  // pending. InitInfo lowers it again.
  isRewarded = true;
  if (!isAd) {
    GetReward(s_Mul);
    return;
  }
  TrackOther("27");
  // When no advert can be asked for, the callback is run here with a failure, so both cases take
  // the same path.
  if (!AskRewardAdvert(this, &SignItem::OnMakeUpAdvert)) OnMakeUpAdvert(RewardAdsResult::FAIL);
}

void SignItem::OnMakeUpAdvert(RewardAdsResult result) {
  TrackOther("28");
  if (result != RewardAdsResult::SUCCESS) return;
  TrackOther("29");
  GetReward(s_Mul);
}

void SignItem::GetReward(int mul) {
  if (!data) return;
  PlayerData& profile = PlayerData::Instance();
  const int type = static_cast<int>(data->type);
  // Widened to 64 bits before multiplying, so a large count does not wrap: a multiplier of 2 and a
  // count of 50 give "100".
  const std::string amount = std::to_string(static_cast<uint64_t>(mul) * data->coinnum);
  if (type == kGold) {
    profile.AddPropCount(PropType::Gold, amount);
  } else if (type == kDiamond) {
    profile.AddPropCount(PropType::Diamond, amount);
  } else if (type == kWeapon) {
    // For a weapon row coinnum is passed on as the extra argument rather than as an amount, and
    // the multiplier has no effect: a double claim still adds one.
    profile.AddPropCount(PropType::Weapon, "1", static_cast<int>(data->coinnum));
    if (id == kSeventh) profile.my_GameData.isRewardAK = true;
  }
  RefreshBg(0);
  RefreshTip(3);
  RefreshDes(0);
  if (id != kSeventh) RefreshText(0, day_);
  if (eng::Button* button = rewardBtn.get()) button->interactable = false;

  std::array<int32_t, 7> flags = profile.GetSignDate();
  flags[static_cast<std::size_t>(id)] = 1;
  profile.SetSignDate(flags);
  // A made-up day also records today, not the day it stands for; NewCycleBegun measures from this
  // date.
  profile.my_GameData.lastSignDate = SignCalendar::Today();
  profile.SaveData();
  // Today's reward ends the visit; a made-up day leaves today's on offer.
  if (IsToday()) Invoke("DelayCloseView", closeDelay);
}

// Called by name after closeDelay seconds. SignView cancels a pending call when it closes or sets
// the items up again, so it cannot pull a later visit back home.
void SignItem::DelayCloseView() {
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::HomeView, true, {});
}

}  // namespace qb
