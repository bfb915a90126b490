/*
 * Runs the lottery wheel: a spin is paid with diamonds or an advert, the winning slot is settled
 * at once, and the arrow then walks to it slot by slot in Update. RandomItem picks the slot by
 * weight, or the guaranteed one when enough spins have been counted, and turns it into a number of
 * steps. When the steps run out, ShowReward opens the prize panel, and GetReward pays the prize.
 * isLottery and waitingAdvert_ keep a second spin from starting meanwhile, and lastID links the
 * spins, as the arrow sets off from where it stopped.
 */
#include "game/screens/lottery/LotteryView.h"

#include "game/config/Tables.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/Paths.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/screens/home/UICurrency.h"
#include "game/screens/level/LevelScreenAdverts.h"
#include "game/screens/lottery/LotteryItem.h"
#include "game/screens/sign/SignCalendar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace qb {
namespace {

// Slot and row share a number but are different things: the slot is a place on the wheel, counted
// from 0, and the row an entry of the roulette table. Once the guaranteed prize is given, the slot
// stays 7 and its row becomes 8.
constexpr int kGuaranteedSlot = 7;
constexpr int kGuaranteedRow = 7;
constexpr int kReplacementRow = 8;

const Struct_roulette* RouletteRow(int row) {
  // The negative test comes first because the cast to size_t would turn -1 into a huge index.
  return row >= 0 && static_cast<std::size_t>(row) < Struct_roulette::Count() ? Struct_roulette::Row(static_cast<std::size_t>(row))
                                                                              : nullptr;
}

void PlayButtonSound() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Button");
}

void SetShown(eng::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

// The shortest turn from `from` to `to`, in degrees (-180, 180].
float TurnBetween(float from, float to) {
  // From 350 to 10 the difference is -340, which becomes a turn of 20 instead of nearly a full
  // circle backwards.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// The template's captions are English; the Chinese build shows its own.
void LocaliseLabels(eng::Transform& root) {
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Panel/Title", "幸运转盘"},
      {"Panel/Hint", "大奖必得"},
      {"Panel/Btn_Diamond/Label", "抽奖"},
      {"Panel/Btn_AD/Label", "抽奖"},
      {"Panel/Reward/Frame/Title", "恭喜获得"},
      {"Panel/Reward/Frame/Btn_Get/Label", "领取"},
  };
  for (const auto& [path, caption] : labels) {
    eng::Transform* found = root.Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

}  // namespace

void LotteryView::Awake() {
  Form::Awake();
  LocaliseLabels(*transform());
  InitItems();
  if (eng::Button* button = diamondBtn.get()) Keep(button->onClick.AddListener([this] { DiamondLottery(); }));
  if (eng::Button* button = adBtn.get()) Keep(button->onClick.AddListener([this] { AdLottery(); }));
  if (eng::Button* button = getBtn.get()) Keep(button->onClick.AddListener([this] { GetReward(); }));
  if (eng::Button* button = closeBtn.get()) Keep(button->onClick.AddListener([this] { CloseForm(); }));
}

void LotteryView::OnOpen() {
  Form::OnOpen();
  TrackOther("35");
  TrackOther("36");
  PlayerData& profile = PlayerData::Instance();
  const int32_t today = SignCalendar::Today();
  // Compares for inequality, so a date set back also starts a fresh count of advert spins.
  if (profile.my_GameData.lastDay != today) {
    profile.my_GameData.lastDay = today;
    profile.my_GameData.adLotteryNum = 0;
  }
  profile.SaveData();
  UpdateBottomTimes();
  UpdateAdTimes();
  if (UICurrency* widget = currency.get()) widget->Refresh();
}

// Slots are the children of `content` that carry one, the last child first.
void LotteryView::InitItems() {
  items.clear();
  probArray.clear();
  totalProb = 0;
  // The profile remembers that the guaranteed prize was given, so a later run builds the wheel
  // with the replacement already in place.
  const bool replaced = PlayerData::Instance().my_GameData.isRewardLottery;
  bottomID = replaced ? kReplacementRow : kGuaranteedRow;
  if (eng::Transform* list = content.get()) {
    for (int i = list->childCount() - 1; i >= 0; --i) {
      LotteryItem* item = list->GetChild(i)->gameObject()->GetComponent<LotteryItem>();
      if (!item) continue;
      // Taken before the item is added, so k is the index it will have. Children without a
      // LotteryItem use up no number.
      const int k = SlotCount();
      const Struct_roulette* row = RouletteRow(k == kGuaranteedSlot && replaced ? kReplacementRow : k);
      if (!row) eng::Log::Error("rouletteconfig.csv: no row for lottery slot " + std::to_string(k));
      item->InitData(row);
      item->UpdateSelectedState(k == lastID);
      items.emplace_back(item);
      // The weight comes from row k even when slot 7 shows the replacement row, so the odds do not
      // change with the swap.
      const Struct_roulette* weightRow = RouletteRow(k);
      const int weight = weightRow ? static_cast<int>(weightRow->lottery) : 0;
      // A missing row adds a weight of 0 instead of being skipped, which keeps probArray aligned
      // with items.
      probArray.push_back(weight);
      totalProb += weight;
    }
  }
  if (eng::Transform* pointer = arrow.get()) {
    v3Rotate = {0.0f, 0.0f, SlotAngle(lastID)};
    pointer->set_localRotation(glm::quat(glm::radians(v3Rotate)));
  }
  ShowRewardParts(false, false, false);
  SetShown(getBtn.get(), false);
  if (rewardPanel) rewardPanel->SetActive(false);
}

void LotteryView::UpdateBottomTimes() {
  const Struct_roulette* row = RouletteRow(bottomID);
  if (eng::Text* text = bottomText.get())
    text->set_text("FREE TIMES:" + std::to_string(PlayerData::Instance().my_GameData.lotteryNum) + "/" +
                   std::to_string(row ? row->bottom : 0));
}

void LotteryView::UpdateAdTimes() {
  const int used = PlayerData::Instance().my_GameData.adLotteryNum;
  // The 10 in the caption is written out, while the button below follows kAdvertSpinsADay; a
  // change to the limit has to touch both.
  if (eng::Text* text = adText.get()) text->set_text("FREE(" + std::to_string(used) + "/10)");
  if (eng::Button* button = adBtn.get()) button->interactable = used < kAdvertSpinsADay;
}

void LotteryView::DiamondLottery() {
  PlayButtonSound();
  if (isLottery || waitingAdvert_) return;
  PlayerData& profile = PlayerData::Instance();
  // A count that does not read as a number has no diamonds to spend.
  const long long diamonds = std::strtoll(profile.GetPropCount(PropType::Diamond).c_str(), nullptr, 10);
  if (diamonds < kSpinPrice) {
    if (TipsFormLayer* tips = TipsFormLayer::Instance()) tips->NotEnoughMoney(2);
    return;
  }
  // A refused deduction ends here without a spin. The price is saved before the arrow moves, so
  // quitting during the spin does not bring the diamonds back.
  if (!profile.AddPropCount(PropType::Diamond, "-" + std::to_string(kSpinPrice))) return;
  profile.SaveData();
  if (UICurrency* widget = currency.get()) widget->Refresh();
  RandomItem();
}

void LotteryView::AdLottery() {
  PlayButtonSound();
  TrackOther("37");
  if (isLottery || waitingAdvert_ || PlayerData::Instance().my_GameData.adLotteryNum >= kAdvertSpinsADay) return;
  // Set before the request, as OnAdvertSpin clears it and may do so while the call is still
  // running. If the request returns false, the handler is called by hand with FAIL to release it.
  waitingAdvert_ = true;
  if (!AskRewardAdvert(this, &LotteryView::OnAdvertSpin)) OnAdvertSpin(RewardAdsResult::FAIL);
}

void LotteryView::OnAdvertSpin(RewardAdsResult result) {
  waitingAdvert_ = false;
  TrackOther("38");
  if (result != RewardAdsResult::SUCCESS) return;
  TrackOther("39");
  PlayerData& profile = PlayerData::Instance();
  // The spin is counted and saved on success alone, so a failed advert uses up none of the day's
  // spins.
  ++profile.my_GameData.adLotteryNum;
  profile.SaveData();
  UpdateAdTimes();
  RandomItem();
}

// Returns the first slot whose running sum reaches a. With weights 10, 20 and 70, a up to 10 gives
// slot 0, 11 to 30 slot 1 and 31 to 100 slot 2. An a beyond the sum falls to the last slot, and an
// empty list gives 0.
int LotteryView::PickSlot(const std::vector<int>& weights, int a) {
  int sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum >= a) return static_cast<int>(i);
  }
  return weights.empty() ? 0 : static_cast<int>(weights.size()) - 1;
}

void LotteryView::RandomItem() {
  if (items.empty()) return;
  isLottery = true;
  isBottom = false;
  PlayerData& profile = PlayerData::Instance();
  const Struct_roulette* bottomRow = RouletteRow(bottomID);
  // With a bottom of 10 and a count starting at 0, ten spins are drawn by weight and the eleventh
  // is the guaranteed one.
  if (bottomRow && profile.my_GameData.lotteryNum >= static_cast<int32_t>(bottomRow->bottom)) {
    GetBottomReward();
  } else {
    randomId = std::min(PickSlot(probArray, eng::Random::Range(0, totalProb + 1)), SlotCount() - 1);
  }
  rotateTimes = GetRotateTimes(randomId);
}

void LotteryView::GetBottomReward() {
  PlayerData& profile = PlayerData::Instance();
  isBottom = true;
  // On a wheel with fewer than eight slots the guarantee falls on the last slot.
  randomId = std::min(kGuaranteedSlot, SlotCount() - 1);
  profile.my_GameData.lotteryNum = 0;
  profile.my_GameData.isRewardLottery = true;
  profile.SaveData();
  // Moves the threshold to the replacement row at once, but leaves the slot's prize alone:
  // ShowReward reads it from the slot, and GetReward swaps it after payment.
  bottomID = kReplacementRow;
}

// Counts the steps forward from lastID, plus full circles. From slot 6 to slot 2 on 8 slots with 3
// circles, -4 becomes 4, and 4 + 24 gives 28.
int LotteryView::GetRotateTimes(int id) const {
  const int slots = SlotCount();
  int steps = id - lastID;
  if (steps < 0) steps += slots;
  return steps + slots * circles;
}

float LotteryView::SlotAngle(int index) const {
  if (index < 0 || index >= SlotCount() || !items[static_cast<std::size_t>(index)]) return 0.0f;
  auto* rect = dynamic_cast<eng::RectTransform*>(items[static_cast<std::size_t>(index)]->transform());
  const glm::vec2 at = rect ? rect->anchoredPosition() : glm::vec2(items[static_cast<std::size_t>(index)]->transform()->localPosition());
  // The arrow points up when unturned; a slot to its right is a turn clockwise.
  return glm::degrees(std::atan2(-at.x, at.y));
}

void LotteryView::Update() {
  Form::Update();
  if (isLottery) UpdateArrowRotate();
}

void LotteryView::UpdateArrowRotate() {
  // During a spin lastID is the slot the arrow is heading for; it becomes the resting slot when
  // the spin ends.
  const float target = SlotAngle(lastID);
  const float turn = TurnBetween(v3Rotate.z, target);
  // Unscaled time keeps the spin at its own pace whatever the game's time scale is.
  const float step = rotateSpeed * eng::Time::unscaledDeltaTime();
  if (std::fabs(turn) > step) {
    v3Rotate.z += turn > 0 ? step : -step;
  } else {
    // Taking over the target itself makes the exact comparison below valid, and brings an angle
    // that has run past 180 back into range.
    v3Rotate.z = target;
  }
  if (eng::Transform* pointer = arrow.get()) pointer->set_localRotation(glm::quat(glm::radians(v3Rotate)));
  if (v3Rotate.z != target) return;

  SelectItem(lastID);
  --rotateTimes;
  // The arrow starts on its old slot, and that first arrival uses up one count. 28 steps therefore
  // take 29 arrivals, and the test is for below 0, not for 0.
  if (rotateTimes < 0) {
    isLottery = false;
    // Undoes the slowing, so the next spin starts at 1000 again, even if the template set another
    // speed.
    rotateSpeed = 1000.0f;
    ShowReward();
    return;
  }
  // RandomItem starts no spin on an empty wheel, so the division by the slot count is sound here.
  lastID = (lastID + 1) % SlotCount();
  // On 8 slots the last 16 steps lose 20 each and the last 8 a further 60, which takes a speed of
  // 1000 down to 200 at the final slot.
  if (rotateTimes < 2 * SlotCount()) rotateSpeed -= 20.0f;
  if (rotateTimes < 8) rotateSpeed -= 60.0f;
  // At zero or below, the arrow would stop short of its slot and the spin would not end.
  if (rotateSpeed <= 0.0f) rotateSpeed = 1.0f;
}

void LotteryView::SelectItem(int index) {
  const int slots = SlotCount();
  if (slots == 0) return;
  if (LotteryItem* item = items[static_cast<std::size_t>(index)].get()) item->UpdateSelectedState(true);
  // Clearing the slot before is enough because the arrow moves one slot at a time; adding slots
  // keeps the index from going negative at 0. On a one-slot wheel both are the same item, which
  // must stay lit.
  if (LotteryItem* before = items[static_cast<std::size_t>((index + slots - 1) % slots)].get())
    if (before != items[static_cast<std::size_t>(index)].get()) before->UpdateSelectedState(false);
}

void LotteryView::ShowRewardParts(bool icon, bool weapon, bool skin) {
  SetShown(rewardIcon.get(), icon);
  if (weaponRoot) weaponRoot->gameObject()->SetActive(weapon);
  if (modelRoot) modelRoot->gameObject()->SetActive(skin);
}

void LotteryView::ShowReward() {
  // Uses the row held by the slot, so the panel shows the same prize as the wheel.
  LotteryItem* slot = randomId >= 0 && randomId < SlotCount() ? items[static_cast<std::size_t>(randomId)].get() : nullptr;
  nowData = slot ? slot->data : nullptr;
  if (rewardPanel) rewardPanel->SetActive(true);
  if (nowData) {
    const auto kind = static_cast<LotteryPrize>(nowData->type);
    if (kind == LotteryPrize::Gold || kind == LotteryPrize::Diamond) {
      ShowRewardParts(true, false, false);
      if (eng::Image* icon = rewardIcon.get()) {
        if (ResourceMgr* resources = ResourceMgr::Instance()) icon->sprite = resources->GetSprite(nowData->figure);
        icon->SetNativeSize();
      }
      if (eng::Text* num = rewardNum.get()) num->set_text("x" + std::to_string(nowData->coinnum));
    } else {
      const bool weapon = kind == LotteryPrize::Weapon;
      // One model per kind is kept between spins and reused while its name matches the prize.
      eng::Ref<eng::GameObject>& kept = weapon ? weaponModel_ : skinModel_;
      eng::Transform* root = weapon ? weaponRoot.get() : modelRoot.get();
      const std::string path = std::string(weapon ? Paths::WeaponPath : Paths::EnemyPath) + nowData->model;
      // A different prize of the same kind shows its own model.
      if (kept && kept->name() != nowData->model) {
        eng::Destroy(kept.get());
        kept = nullptr;
      }
      if (!kept && root) {
        kept = PlaceLotteryModel(path, root);
        if (eng::GameObject* model = kept.get()) {
          // The name is what the check above compares on the next win of this kind.
          model->set_name(nowData->model);
          if (!weapon) model->transform()->set_localPosition(glm::vec3(0.0f));
        }
      }
      ShowRewardParts(false, weapon, !weapon);
      if (eng::Text* num = rewardNum.get()) num->set_text("x1");
    }
  }
  if (eng::Button* button = getBtn.get()) {
    button->gameObject()->SetActive(true);
    // The button is visible but locked for getDelay seconds; a leftover unlock from an earlier
    // prize is cancelled below so it cannot shorten the wait.
    button->interactable = false;
  }
  CancelInvoke("UnlockGetButton");
  Invoke("UnlockGetButton", getDelay);
  PlayerData& profile = PlayerData::Instance();
  // Counted when the prize is shown, for guaranteed spins too, so the count reads 1 after one of
  // those.
  ++profile.my_GameData.lotteryNum;
  profile.SaveData();
  UpdateBottomTimes();
}

void LotteryView::UnlockGetButton() {
  if (eng::Button* button = getBtn.get()) button->interactable = true;
}

void LotteryView::GetReward() {
  PlayButtonSound();
  const Struct_roulette* prize = nowData;
  // The prize is taken out of nowData before anything is paid, so a second click finds null and
  // pays nothing.
  nowData = nullptr;
  if (!prize) return;
  PlayerData& profile = PlayerData::Instance();
  const auto kind = static_cast<LotteryPrize>(prize->type);
  if (kind == LotteryPrize::Gold || kind == LotteryPrize::Diamond) {
    const bool gold = kind == LotteryPrize::Gold;
    // The start point of the flying icons is read before the prize icon is hidden; without an icon
    // the screen's own position serves.
    glm::vec3 from = rewardIcon ? rewardIcon->transform()->position() : transform()->position();
    SetShown(rewardIcon.get(), false);
    profile.AddPropCount(gold ? PropType::Gold : PropType::Diamond, std::to_string(prize->coinnum));
    UICurrency* widget = currency.get();
    eng::Transform* target = nullptr;
    if (widget) target = gold ? (widget->gold ? widget->gold->transform() : nullptr) : (widget->diamond ? widget->diamond->transform() : nullptr);
    if (MainFormLayer* main = MainFormLayer::Instance()) main->GetRewardUIEffect(gold ? 1 : 2, from, target, {});
  } else {
    const bool weapon = kind == LotteryPrize::Weapon;
    if (weapon && weaponRoot) weaponRoot->gameObject()->SetActive(false);
    if (!weapon && modelRoot) modelRoot->gameObject()->SetActive(false);
    // For weapons and skins coinnum is not an amount: the count is a fixed 1 and coinnum goes
    // along as the third argument.
    profile.AddPropCount(weapon ? PropType::Weapon : PropType::Skin, "1", static_cast<int>(prize->coinnum));
  }
  profile.SaveData();
  if (UICurrency* widget = currency.get()) widget->Refresh();
  SetShown(getBtn.get(), false);
  if (rewardPanel) rewardPanel->SetActive(false);
  // The guaranteed prize is given: the last slot offers its replacement.
  if (isBottom) {
    isBottom = false;
    // Below eight slots there is no slot 7 to refill, so the swap is left out.
    if (SlotCount() > kGuaranteedSlot)
      if (LotteryItem* last = items[kGuaranteedSlot].get()) last->InitData(RouletteRow(kReplacementRow));
  }
}

void LotteryView::CloseForm() {
  PlayButtonSound();
  // Leaves by pushing the home screen.
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::HomeView, true, {});
}

}  // namespace qb
