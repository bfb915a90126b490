#include "LevelEndFixture.h"

#include "game/config/Tables.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/screens/lottery/LotteryItem.h"
#include "game/screens/lottery/LotteryView.h"
#include "game/screens/sign/SignCalendar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qb {
namespace {

constexpr int64_t kDay = 24 * 60 * 60;
// 2024-03-03T09:00:00+08:00.
constexpr int64_t kMorning = 1709427600;
constexpr int kChinaOffset = 8 * 60;

// The wheel on the shipped screen and tables, opened from the home screen,
// with the boot object's bridge answered by a scripted host and a calendar
// tests can move on a day.
class LotteryViewTest : public test::LevelEndFixture {
 protected:
  void Begin(ScriptedPreset preset) {
    auto clock = std::make_unique<eng::SetLocalClock>(kMorning, kChinaOffset, engine.time());
    calendar = clock.get();
    engine.time().set_localClock(std::move(clock));
    stage.main->RegisterForm(Forms::LotteryView, "GUI_US/LotteryView");
    Start(preset);
  }
  LotteryView* Open() {
    view = dynamic_cast<LotteryView*>(stage.main->PushForm(Forms::LotteryView, true, {}));
    engine.RunFrames(2);
    return view;
  }
  static void SetDiamonds(int64_t n) { PlayerData::Instance().SetPropCount(PropType::Diamond, std::to_string(n)); }
  static int64_t Count(PropType type, int sub = 0) { return std::stoll(PlayerData::Instance().GetPropCount(type, sub)); }
  // Runs frames until the wheel stops (at most `limit` seconds).
  bool WaitForStop(float limit = 10.0f) {
    for (float t = 0; t < limit && view->isLottery; t += kDt) engine.RunFrames(1);
    return !view->isLottery;
  }
  bool Shown(const char* path) const { return test::OpenScreenObject(Forms::LotteryView, path) != nullptr; }
  // The screen's own events (the bridge adds its "video" ones).
  std::vector<std::string> Others() const {
    std::vector<std::string> out;
    for (const std::string& t : Tracked())
      if (t.rfind("other/", 0) == 0) out.push_back(t);
    return out;
  }
  int AdvertsAsked() const {
    const std::vector<std::string> others = Others();
    return static_cast<int>(std::count(others.begin(), others.end(), "other/38"));
  }

  eng::SetLocalClock* calendar = nullptr;
  LotteryView* view = nullptr;
};

TEST(LotteryDraw, ADrawLandsOnTheFirstSlotItsRunningSumReaches) {
  struct Case {
    std::vector<int> weights;
    int a, slot;
  };
  const std::vector<int> onlyThree = {0, 0, 0, 10, 0, 0, 0, 0};
  const std::vector<int> shipped = {25, 15, 20, 8, 12, 3, 5, 1};
  const Case cases[] = {
      {onlyThree, 0, 0},  // a draw of 0 is reached by the first slot's empty sum
      {onlyThree, 1, 3},  {onlyThree, 10, 3}, {shipped, 25, 0}, {shipped, 26, 1},
      {shipped, 88, 6},   {shipped, 89, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("a = " + std::to_string(c.a));
    EXPECT_EQ(LotteryView::PickSlot(c.weights, c.a), c.slot);
  }
}

TEST_F(LotteryViewTest, TheSlotsShowTheirRowsLastChildFirst) {
  Begin(ScriptedPreset::Success);
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(view->items.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    EXPECT_EQ(view->items[k]->data, Struct_roulette::Row(k));
    EXPECT_EQ(view->items[k]->rewardName->text(), Struct_roulette::Row(k)->name);
    EXPECT_EQ(view->items[k]->gameObject()->name(), "Slot" + std::to_string(k));
  }
  EXPECT_EQ(view->totalProb, 89);
  EXPECT_EQ(view->bottomText->text(), "FREE TIMES:0/30");
  EXPECT_EQ(view->adText->text(), "FREE(0/10)");
  EXPECT_EQ(Others(), (std::vector<std::string>{"other/35", "other/36"}));
  // From slot 5, slot 2 with 8 slots and 3 circles is 29 steps.
  view->lastID = 5;
  EXPECT_EQ(view->GetRotateTimes(2), 29);
  EXPECT_EQ(view->GetRotateTimes(5), 24);
  view->lastID = 0;
}

// Many draws of the shipped wheel, seeded: each slot's share is its weight
// over the total plus one (the draw runs from 0 to the total inclusive, and
// a draw of 0 goes to the first slot).
TEST_F(LotteryViewTest, DrawsFollowTheWeights) {
  Begin(ScriptedPreset::Success);
  ASSERT_NE(Open(), nullptr);
  eng::Random::InitState(7);
  std::vector<int> hits(8, 0);
  const int draws = 40000;
  for (int i = 0; i < draws; ++i) {
    PlayerData::Instance().my_GameData.lotteryNum = 0;
    view->RandomItem();
    view->isLottery = false;
    ++hits[static_cast<std::size_t>(view->randomId)];
  }
  const double expected[] = {26 / 90.0, 15 / 90.0, 20 / 90.0, 8 / 90.0, 12 / 90.0, 3 / 90.0, 5 / 90.0, 1 / 90.0};
  for (std::size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    EXPECT_NEAR(hits[k] / static_cast<double>(draws), expected[k], 0.008);
  }
}

// A diamond spin through the screen's buttons: the arrow runs at least three
// full turns and stops on the drawn slot; the collect button unlocks after a
// second and pays the prize once.
TEST_F(LotteryViewTest, ADiamondSpinStopsOnTheDrawnSlotAndPaysOnceCollected) {
  Begin(ScriptedPreset::Success);
  ASSERT_NE(Open(), nullptr);
  SetDiamonds(99);
  ASSERT_TRUE(Tap(Forms::LotteryView, "Panel/Btn_Diamond"));
  EXPECT_FALSE(view->isLottery) << "99 diamonds buy no spin";
  EXPECT_EQ(Count(PropType::Diamond), 99);
  ASSERT_TRUE(stage.tips->m_Text);
  EXPECT_TRUE(stage.tips->m_Text->gameObject()->activeSelf());
  EXPECT_EQ(stage.tips->m_Text->text(), "Not have enough diamonds");

  SetDiamonds(150);
  eng::Random::InitState(3);
  int selections = 0;
  ASSERT_TRUE(Tap(Forms::LotteryView, "Panel/Btn_Diamond"));
  ASSERT_TRUE(view->isLottery);
  EXPECT_EQ(Count(PropType::Diamond), 50);
  const int drawn = view->randomId;
  const int steps = view->rotateTimes;
  EXPECT_GE(steps, 24);
  int lastSeen = view->lastID;
  for (float t = 0; t < 10.0f && view->isLottery; t += kDt) {
    engine.RunFrames(1);
    if (view->lastID != lastSeen) ++selections, lastSeen = view->lastID;
  }
  ASSERT_FALSE(view->isLottery);
  EXPECT_EQ(view->lastID, drawn);
  EXPECT_EQ(selections, steps) << "one slot a step";
  EXPECT_FLOAT_EQ(view->v3Rotate.z, view->SlotAngle(drawn));
  EXPECT_TRUE(view->items[static_cast<std::size_t>(drawn)]->selectBg->activeSelf());
  EXPECT_EQ(view->rotateSpeed, 1000.0f);
  EXPECT_EQ(PlayerData::Instance().my_GameData.lotteryNum, 1);
  EXPECT_EQ(view->bottomText->text(), "FREE TIMES:1/30");

  const Struct_roulette* prize = Struct_roulette::Row(static_cast<std::size_t>(drawn));
  ASSERT_EQ(view->nowData, prize);
  EXPECT_FALSE(test::TapButton(finger.script, Forms::LotteryView, "Panel/Reward/Frame/Btn_Get"))
      << "locked while the prize shows its first second";
  Seconds(1.1f);
  const int64_t gold = Count(PropType::Gold), diamonds = Count(PropType::Diamond);
  ASSERT_TRUE(Tap(Forms::LotteryView, "Panel/Reward/Frame/Btn_Get"));
  const int64_t paid = static_cast<int64_t>(prize->coinnum);
  EXPECT_EQ(Count(PropType::Gold) - gold, prize->type == 1 ? paid : 0);
  EXPECT_EQ(Count(PropType::Diamond) - diamonds, prize->type == 2 ? paid : 0);
  EXPECT_FALSE(Shown("Panel/Reward"));
  EXPECT_EQ(Saved().lotteryNum, 1);
  EXPECT_EQ(Saved().PropCountMap.at(PropType::Diamond).at(0), PlayerData::Instance().GetPropCount(PropType::Diamond));
}

// With `bottom` 30 on the last slot's row, the spin made at 30 stops on the
// last slot and pays its weapon; the slot then offers row 8 and the counter
// reads 1.
TEST_F(LotteryViewTest, ThePityCounterGivesTheLastSlotOnceThenItsReplacement) {
  Begin(ScriptedPreset::Success);
  PlayerData::Instance().my_GameData.lotteryNum = 30;
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(view->bottomText->text(), "FREE TIMES:30/30");
  SetDiamonds(100);
  ASSERT_TRUE(Tap(Forms::LotteryView, "Panel/Btn_Diamond"));
  EXPECT_TRUE(view->isBottom);
  ASSERT_TRUE(WaitForStop());
  EXPECT_EQ(view->lastID, 7);
  const Struct_roulette* guaranteed = Struct_roulette::Row(7);
  ASSERT_EQ(view->nowData, guaranteed);
  ASSERT_EQ(guaranteed->type, 3u) << "the shipped guaranteed prize is a weapon";
  EXPECT_EQ(view->rewardNum->text(), "x1");
  EXPECT_TRUE(Shown("Panel/Reward/Frame/WeaponRoot"));
  EXPECT_EQ(view->bottomText->text(), "FREE TIMES:1/30");
  EXPECT_TRUE(Saved().isRewardLottery);

  Seconds(1.1f);
  const int weapon = static_cast<int>(guaranteed->coinnum);
  ASSERT_TRUE(Tap(Forms::LotteryView, "Panel/Reward/Frame/Btn_Get"));
  EXPECT_EQ(Count(PropType::Weapon, weapon), 1);
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowWeaponId, weapon) << "a won weapon is equipped";
  EXPECT_EQ(view->items[7]->data, Struct_roulette::Row(8));
  EXPECT_EQ(view->items[7]->rewardName->text(), Struct_roulette::Row(8)->name);

  // The replacement's own count: 30 more spins.
  PlayerData::Instance().my_GameData.lotteryNum = 29;
  view->RandomItem();
  EXPECT_FALSE(view->isBottom);
  view->isLottery = false;
}

// Ten advert spins a day: the eleventh is refused without asking for an
// advert; a failed advert neither spins nor counts; the next day's first
// opening starts again from nothing.
TEST_F(LotteryViewTest, TenAdvertSpinsADay) {
  Begin(ScriptedPreset::Success);
  PlayerData::Instance().my_GameData.lastDay = SignCalendar::Today();
  PlayerData::Instance().my_GameData.adLotteryNum = 9;
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(view->adText->text(), "FREE(9/10)");
  EXPECT_TRUE(view->adBtn->interactable);

  plugin->tracked.clear();
  ASSERT_TRUE(Tap(Forms::LotteryView, "Panel/Btn_AD"));
  EXPECT_TRUE(view->isLottery);
  EXPECT_EQ(PlayerData::Instance().my_GameData.adLotteryNum, 10);
  EXPECT_EQ(Saved().adLotteryNum, 10);
  EXPECT_EQ(view->adText->text(), "FREE(10/10)");
  ASSERT_TRUE(WaitForStop());
  Seconds(1.1f);
  ASSERT_TRUE(Tap(Forms::LotteryView, "Panel/Reward/Frame/Btn_Get"));

  EXPECT_FALSE(view->adBtn->interactable);
  EXPECT_FALSE(test::TapButton(finger.script, Forms::LotteryView, "Panel/Btn_AD"));
  view->AdLottery();  // even asked for directly
  engine.RunFrames(4);
  EXPECT_FALSE(view->isLottery);
  EXPECT_EQ(AdvertsAsked(), 1);

  // The next morning.
  calendar->Set(kMorning + kDay, kChinaOffset);
  ASSERT_TRUE(Tap(Forms::LotteryView, "Panel/Btn_Close"));
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(PlayerData::Instance().my_GameData.adLotteryNum, 0);
  EXPECT_TRUE(view->adBtn->interactable);
  EXPECT_EQ(view->adText->text(), "FREE(0/10)");
}

TEST_F(LotteryViewTest, AFailedAdvertNeitherSpinsNorCounts) {
  Begin(ScriptedPreset::Fail);
  ASSERT_NE(Open(), nullptr);
  plugin->tracked.clear();
  ASSERT_TRUE(Tap(Forms::LotteryView, "Panel/Btn_AD"));
  EXPECT_FALSE(view->isLottery);
  EXPECT_EQ(PlayerData::Instance().my_GameData.adLotteryNum, 0);
  EXPECT_EQ(view->adText->text(), "FREE(0/10)");
  EXPECT_EQ(Others(), (std::vector<std::string>{"other/37", "other/38"}));
}

}  // namespace
}  // namespace qb
