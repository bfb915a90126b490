/*
 * Runs the win screen from opening to leaving. OnOpen judges the level's targets, adds their
 * rewards to the level's own and the soldier's prizes, starts the celebration and brings up the
 * leave buttons after a delay. The way home, plain or multiplied, goes through FlyRewards, whose
 * callback pays, raises NowLevel and starts the scene once the gold has landed. toHomeView and
 * advertPending_ are tested by the click handlers, so that one win raises the level once. The
 * object is reused between levels, so OnOpen and OnClose reset what the last one left.
 */
#include "game/screens/level/WinView.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "game/bridge/ADMgr.h"
#include "game/bridge/VelkPlugin.h"
#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/app/LevelResult.h"
#include "game/core/events/Forms.h"
#include "game/core/events/SceneName.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/core/services/Timer.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/kits/ConverTool.h"
#include "game/kits/Ex.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"
#include "game/profile/TaskName.h"
#include "game/profile/TaskType.h"
#include "game/rewards/TaskCenter.h"
#include "game/screens/armoury/WeaponUnlock.h"
#include "game/screens/home/UICurrency.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <string>
#include <utility>

namespace qb {
namespace {

constexpr int kUseAKWeapon = 11;
// These two ids serve both as the prop_id of target rows and as the kind passed to
// GetRewardUIEffect.
constexpr int kGold = 1;
constexpr int kDiamond = 2;

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
  if (text) text->set_text(value);
}

// The in-level count of a task name; a name the level does not count reads 0.
std::int64_t InstantCount(TaskName name) {
  TaskCenter* tasks = TaskCenter::Instance();
  if (!tasks) return 0;
  // Both lookups use find, because operator[] would add an empty entry for a name that is merely
  // being read.
  auto byName = tasks->taskDataMap.find(name);
  if (byName == tasks->taskDataMap.end()) return 0;
  auto entry = byName->second.find(TaskType::Instant);
  return entry == byName->second.end() ? 0 : entry->second.now_count;
}

// Tries the controller's own instance first and the player held by GameMgr second. The result may
// be null, which OnOpen reads as no prizes and IsTargetMet as a missed health target.
PlayerStatusInfo* SoldierStatus() {
  PlayerController* soldier = PlayerController::HasInstance() ? PlayerController::Instance() : nullptr;
  if (!soldier && GameMgr::HasInstance()) soldier = GameMgr::Instance()->player.get();
  return soldier ? soldier->my_StatusInfo.get() : nullptr;
}

const Struct_Level* LevelRow(int level) {
  // Levels count from 1 and table rows from 0, so level 1 reads row 0; a level below 1 gives null
  // instead of wrapping round in the cast to size_t.
  return level >= 1 ? Struct_Level::Row(static_cast<std::size_t>(level - 1)) : nullptr;
}

// The template's captions are English; the Chinese build shows its own.
void LocaliseLabels(eng::Transform& root) {
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Celebration/Banner/Text", "胜利!"},  {"Btn_5Reward/Label", "领取"},
      {"Btn_Back/Label", "领取"},            {"Btn_Next/Label", "下一关"},
  };
  for (const auto& [path, caption] : labels) {
    eng::Transform* found = root.Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

}  // namespace

void WinView::Awake() {
  DirtyNode::Awake();
  LocaliseLabels(*transform());
  if (!my_WeaponUnlock) my_WeaponUnlock = GetComponentInChildren<WeaponUnlock>(true);
}

void WinView::OnEnable() {
  // OnEnable runs again whenever the cached screen is shown; a second set of listeners would
  // answer the same animation end twice.
  if (listenersAdded_) return;
  listenersAdded_ = true;
  eng::Ref<WinView> self(this);
  if (celebrationAnim2)
    Keep(celebrationAnim2->AddCompleteListener([self](eng::TrackEntry&) {
      if (!self) return;
      // Releases the first animation, which ShowCelebration's timer has frozen at time scale 0. It
      // can then run to its own end, and that end reveals the diamonds.
      if (self->celebrationAnim1) self->celebrationAnim1->timeScale = self->timeScale_1;
      SetShown(self->getGoldParent, true);
    }));
  if (celebrationAnim1)
    Keep(celebrationAnim1->AddCompleteListener([self](eng::TrackEntry&) {
      if (self) SetShown(self->getDiamondParent, true);
    }));
}

// The lower bound matters: for level 2, (2 - 5) % 3 is also 0 and would match without it.
bool WinView::IsNeedInterstitialAD(int level) { return level >= 5 && (level - 5) % 3 == 0; }

bool WinView::IsTargetMet(const Struct_Target& row) const {
  const std::int64_t need = row.needCount;
  switch (row.type) {
    case 0:
      // A row of type 0 sets no condition, so its reward is granted with the win.
      return true;
    case static_cast<std::uint32_t>(TaskName::UseAK):
      return PlayerData::Instance().my_GameData.NowWeaponId == kUseAKWeapon;
    case static_cast<std::uint32_t>(TaskName::HitCount): {
      const std::int64_t used = InstantCount(TaskName::UseBulletCount);
      const std::int64_t ratio = used == 0 ? 0 : InstantCount(TaskName::HitCount) / used;
      return ratio >= need;
    }
    case static_cast<std::uint32_t>(TaskName::UseBulletCount):
      return false;
    case static_cast<std::uint32_t>(TaskName::PassTime):
      // Finishing exactly on needCount seconds still meets the target.
      return eng::Time::time() - PlayerData::Instance().playBeginTime <= static_cast<float>(row.needCount);
    case static_cast<std::uint32_t>(TaskName::BloodRemain): {
      PlayerStatusInfo* status = SoldierStatus();
      if (!status || status->playerMaxHp <= 0) return false;
      return status->playerCurrentHP / status->playerMaxHp > static_cast<float>(row.needCount);
    }
    default:
      // Types without a case of their own are compared with their in-level count, where reaching
      // needCount is enough. Types outside 1 to 99 are not met.
      if (row.type >= 1 && row.type <= 99) return InstantCount(static_cast<TaskName>(row.type)) >= need;
      return false;
  }
}

void WinView::CheckTarget() {
  datas.clear();
  const int level = PlayerData::Instance().my_GameData.NowLevel;
  // Levels beyond the number of target rows leave with datas empty and so earn no bonus.
  if (level - 1 >= static_cast<int>(Struct_Target::Count())) return;
  const std::string key = std::to_string(level);
  for (const auto& row : Struct_Target::DatasList)
    if (std::to_string(row->level) == key) datas.push_back(row.get());
  for (const Struct_Target* row : datas)
    if (IsTargetMet(*row)) SendRegionalReward(*row);
}

void WinView::SendRegionalReward(const Struct_Target& row) {
  // Assigns instead of adding, so judging the same level again on a second OnOpen does not double
  // the bonus. Of several met rows with the same prop_id, the last in table order counts.
  if (row.prop_id == kGold) get_gold_task = row.rewardCount;
  if (row.prop_id == kDiamond) get_diamond_task = row.rewardCount;
}

void WinView::OnOpen() {
  PlayerData& profile = PlayerData::Instance();
  GameMgr* game = GameMgr::Instance();
  if (game) game->modelWeaponID = profile.my_GameData.NowWeaponId;
  CheckTarget();
  toHomeView = false;
  advertPending_ = false;
  if (game) game->failCount = 0;
  TimeScaleMgr::SetTimeScaleNormal();
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Win");

  PlayerStatusInfo* status = SoldierStatus();
  // An open treasure ends OnOpen here, before amounts, buttons or celebration are set up; the next
  // opening, with the count cleared, does that part.
  if (status && status->reward_Treasure > 0) {
    // The gift screen clears the treasure count and brings this screen back.
    if (MainFormLayer* main = MainFormLayer::Instance(); main && main->PushForm(Forms::GiftView, true, {})) return;
  }

  get5Reward = false;
  SetShown(btn_5Reward, true);
  data = LevelRow(profile.my_GameData.NowLevel);
  // Without a level row the multiplier is 1 and the level's own reward 0, so prizes and bonuses
  // still show.
  const std::uint32_t times = data ? data->reward_times : 1;
  SetText(rewardTime, "x" + std::to_string(times));
  SetText(rewardTime_bg, "x" + std::to_string(times));

  const std::uint32_t prizeGold = status ? status->reward_Gold : 0;
  const std::uint32_t prizeDiamond = status ? status->reward_Diamond : 0;
  // Level gold 100, prize gold 20 and a target bonus of 50 show as 170. The target bonus must have
  // been set by CheckTarget before this sum.
  getGold = (data ? data->gold : 0) + prizeGold + get_gold_task;
  getDiamond = (data ? data->diamond : 0) + prizeDiamond + get_diamond_task;
  ShowAmounts();

  SetShown(btn_Next, false);
  SetShown(btn_Back, false);
  // Drops a call still waiting from an earlier opening, which would otherwise show the buttons
  // before kButtonDelay has passed.
  CancelInvoke("ShowBtnUI");
  Invoke("ShowBtnUI", kButtonDelay);

  const std::string caption = "LEVEL " + std::to_string(profile.my_GameData.NowLevel);
  SetText(levelText, caption);
  SetText(levelTextShadow, caption);
  if (my_WeaponUnlock) my_WeaponUnlock->ShowDetails();
  profile.SaveData();
  RefreshCurrency();
  TrackOther("4");
  if (VelkPlugin* plugin = GameBridge())
    plugin->DoTrackEvents({{"behaviour", "level"}, {"type", "1"}, {"value", std::to_string(profile.my_GameData.NowLevel)}});
  ShowCelebration();
}

void WinView::OnClose() {
  Form::OnClose();
  // The bonuses are cleared on closing because CheckTarget writes them only for met targets; the
  // next level would otherwise inherit them.
  get_gold_task = 0;
  get_diamond_task = 0;
}

void WinView::ShowAmounts() {
  SetText(getGoldText, "+" + ConverTool::ToK(std::to_string(getGold)));
  SetText(getDiamondText, "+" + ConverTool::ToK(std::to_string(getDiamond)));
}

void WinView::RefreshCurrency() {
  if (currency) currency->Refresh();
}

void WinView::ShowBtnUI() {
  SetShown(btn_Next, true);
  SetShown(btn_Back, true);
}

void WinView::ShowCelebration() {
  SetShown(getDiamondParent, false);
  SetShown(getGoldParent, false);
  // The running speeds are noted before the timer below sets the first animation's to 0, as the
  // listener in OnEnable restores it from timeScale_1.
  if (celebrationAnim1) timeScale_1 = celebrationAnim1->timeScale;
  if (celebrationAnim2) timeScale_2 = celebrationAnim2->timeScale;
  Palvo::Ex::Play(celebrationAnim2.get(), "", false);
  Palvo::Ex::Play(celebrationAnim1.get(), "", false);
  eng::Ref<WinView> self(this);
  // The timer can fire after the screen is gone, so its callback holds a Ref and tests it before
  // touching the animations.
  if (Timer* timer = Timer::Instance())
    timer->AddTimer(kFreezeDelay, [self] {
      if (!self) return;
      if (self->celebrationAnim1) self->celebrationAnim1->timeScale = 0;
      Palvo::Ex::Play(self->celebrationAnim3.get(), "", false);
    });
}

void WinView::CheckHide() { SetShown(getDiamondParent, getDiamond != 0); }

void WinView::FlyRewards(std::function<void()> onGoldLanded) {
  MainFormLayer* main = MainFormLayer::Instance();
  const glm::vec3 from = adBtn ? adBtn->position() : transform()->position();
  // With no layer to fly the icons, the callback runs at once, so the player is still paid and
  // taken home.
  if (!main) {
    if (onGoldLanded) onGoldLanded();
    return;
  }
  if (getDiamond != 0) main->GetRewardUIEffect(kDiamond, from, diamondTrs.get(), nullptr);
  // The callback travels with the gold because that flight is started even for an amount of 0,
  // while the diamond flight is skipped at 0.
  main->GetRewardUIEffect(kGold, from, coinTrs.get(), std::move(onGoldLanded));
}

void WinView::OnClickADReward() {
  if (toHomeView || get5Reward || advertPending_) return;
  TrackOther("5");
  // Set before asking, so that a result delivered during the call can clear it; setting it
  // afterwards would leave the buttons locked.
  advertPending_ = true;
  if (!AskRewardAdvert(this, &WinView::OnMultiplierAdvert)) advertPending_ = false;
}

void WinView::OnMultiplierAdvert(RewardAdsResult result) {
  advertPending_ = false;
  TrackOther("2");
  if (result != RewardAdsResult::SUCCESS) return;
  if (ADMgr* ads = ADMgr::Instance()) ads->StartCDCount(ADType::Interstitial);
  SetShown(btn_5Reward, false);
  // Marks the screen as left before the flight starts, so no button can begin a second way out
  // while the coins are in the air.
  toHomeView = true;
  TrackOther("8");
  data = LevelRow(PlayerData::Instance().my_GameData.NowLevel);
  eng::Ref<WinView> self(this);
  get5Reward = true;
  FlyRewards([self] {
    if (!self) return;
    const std::uint32_t times = self->data ? self->data->reward_times : 1;
    const std::uint32_t gold = self->data ? self->data->gold : 0;
    const std::uint32_t diamond = self->data ? self->data->diamond : 0;
    // Prize-target takings are paid once, outside the multiplier.
    self->getGold = times * (gold + self->get_gold_task);
    self->getDiamond = times * diamond + times * self->get_diamond_task;
    // The bonuses are scaled after both amounts are worked out; doing it earlier would apply the
    // factor twice.
    self->get_gold_task *= times;
    self->get_diamond_task *= times;
    self->PayAndGoHome(true);
  });
  SetShown(btn_5Reward, false);
}

void WinView::OnClickBack() {
  if (toHomeView || advertPending_) return;
  toHomeView = true;
  eng::Log::Info("OnClickNext");
  // Judged on the level just won, since NowLevel goes up later, in PayAndGoHome.
  if (IsNeedInterstitialAD(PlayerData::Instance().my_GameData.NowLevel))
    if (ADMgr* ads = ADMgr::Instance()) ads->DoShowInterstitialAd();
  eng::Ref<WinView> self(this);
  FlyRewards([self] {
    if (self) self->PayAndGoHome(false);
  });
}

// Pays whatever getGold and getDiamond hold at this moment, so a multiplied reward has to be
// written into them first.
void WinView::Pay(bool multiplied) {
  PlayerData& profile = PlayerData::Instance();
  profile.AddPropCount(PropType::Gold, std::to_string(getGold));
  profile.AddPropCount(PropType::Diamond, std::to_string(getDiamond));
  LevelResult::Get().Paid(getGold, getDiamond, multiplied);
  ShowAmounts();
  RefreshCurrency();
}

bool WinView::HandOverLeaving() {
  if (Leaving()) return false;
  // Set before paying, so a second call finds Leaving() true and pays nothing. NowLevel is neither
  // raised nor saved here, unlike in PayAndGoHome.
  toHomeView = true;
  Pay(false);
  return true;
}

void WinView::PayAndGoHome(bool multiplied) {
  Pay(multiplied);
  PlayerData& profile = PlayerData::Instance();
  profile.my_GameData.NowLevel += 1;
  // One save covers both the payment and the raised level, and it comes before the scene is
  // started.
  profile.SaveData();
  if (GameMgr* game = GameMgr::Instance()) {
    game->StartLevel(SceneName::s_GameScene);
    game->OpenHomeView();
  }
}

void WinView::OnClickNext() {
  // Leaving has begun (or an advert is deciding it): a second way out would
  // raise the level twice.
  if (toHomeView || advertPending_) return;
  toHomeView = true;
  PlayerData& profile = PlayerData::Instance();
  // NowLevel goes up before StartLevel, the same order as in PayAndGoHome.
  profile.my_GameData.NowLevel += 1;
  GameMgr* game = GameMgr::Instance();
  if (game) game->StartLevel(SceneName::s_GameScene);
  profile.SaveData();
  if (game) game->OpenGameView();
}

}  // namespace qb
