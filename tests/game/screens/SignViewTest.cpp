#include "LevelEndFixture.h"
#include "tests/support/HeadlessRun.h"

#include "game/config/Tables.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/screens/home/HomeView.h"
#include "game/screens/sign/SignCalendar.h"
#include "game/screens/sign/SignItem.h"
#include "game/screens/sign/SignView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qb {
namespace {

constexpr int64_t kDay = 24 * 60 * 60;
// 2024-03-03T09:00:00+08:00, the first visit of every test here.
constexpr int64_t kFirstVisit = 1709427600;
constexpr int kChinaOffset = 8 * 60;

std::string ItemPath(int day) { return "Panel/Content/Day" + std::to_string(day); }

// The sign-in over the home screen, on the shipped screens and tables, with
// the boot object's bridge answered by a scripted host and a local calendar
// that tests move from day to day. A visit is what the start of a run does:
// the profile read back from the save file, then the home screen's check.
class SignViewTest : public test::LevelEndFixture {
 protected:
  void Begin(ScriptedPreset preset) {
    // The calendar first: the level's start already shows the home screen.
    auto clock = std::make_unique<eng::SetLocalClock>(kFirstVisit, kChinaOffset, engine.time());
    calendar = clock.get();
    engine.time().set_localClock(std::move(clock));
    stage.main->RegisterForm(Forms::SignView, "GUI_US/SignView");
    Start(preset);
  }

  // Day `day` of the first cycle (day 1 = the first visit): the game started
  // again from its save file and the home screen shown.
  void VisitOnDay(int day) {
    calendar->Set(kFirstVisit + (day - 1) * kDay, kChinaOffset);
    PlayerData& profile = PlayerData::Instance();
    profile = PlayerData();
    profile.SetDataFolder(dataFolder.string());
    profile.Init(PlayerData::kSaveFile);
    home = dynamic_cast<HomeView*>(stage.main->PushForm(Forms::HomeView, true, {}));
    ASSERT_NE(home, nullptr);
    home->NeedRefreshSign = true;
    home->ShowSignView();
    engine.RunFrames(2);
  }

  SignView* Shown() const {
    return stage.main->IsTopForm(Forms::SignView) ? dynamic_cast<SignView*>(stage.main->TopForm()) : nullptr;
  }
  SignItem* Item(int day) const { return Shown()->items.at(static_cast<std::size_t>(day - 1)).get(); }
  // Which of the item's tips is shown (-1: none of them).
  static int ShownOf(const std::vector<eng::Ref<eng::GameObject>>& options) {
    for (std::size_t i = 0; i < options.size(); ++i)
      if (options[i] && options[i]->activeSelf()) return static_cast<int>(i);
    return -1;
  }
  // The screen's own events (the bridge adds its "video" ones).
  std::vector<std::string> Others() const {
    std::vector<std::string> out;
    for (const std::string& t : Tracked())
      if (t.rfind("other/", 0) == 0) out.push_back(t);
    return out;
  }
  int Only(const std::string& type) const {
    const std::vector<std::string> others = Others();
    return static_cast<int>(std::count(others.begin(), others.end(), "other/" + type));
  }
  bool TapDay(int day) { return Tap(Forms::SignView, ItemPath(day)); }
  static std::array<int32_t, 7> Flags() { return PlayerData::Instance().GetSignDate(); }
  static int64_t Count(PropType type, int sub = 0) { return std::stoll(PlayerData::Instance().GetPropCount(type, sub)); }

  eng::SetLocalClock* calendar = nullptr;
  HomeView* home = nullptr;
};

// A week as a player lives it: days 1 to 3 claimed with a tap, day 4 missed,
// day 5 offering day 4 for an advert beside its own reward (claimed twice
// over for a second advert), day 6, then day 7 with its weapon (one, though
// claimed twice over); the next day 7 pays the plain row instead.
TEST_F(SignViewTest, AWeekWithAMissedDayMadeUpAndTheWeaponOnDaySeven) {
  Begin(ScriptedPreset::Success);
  const int64_t gold0 = Count(PropType::Gold), diamonds0 = Count(PropType::Diamond);

  struct Claim {
    int day;
    int64_t gold, diamonds;  // paid by a tap on the day's item
  };
  for (const Claim& c : {Claim{1, 500, 0}, Claim{2, 800, 0}, Claim{3, 0, 20}}) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    VisitOnDay(c.day);
    ASSERT_NE(Shown(), nullptr) << "today's reward is waiting";
    EXPECT_EQ(Shown()->nowDay, c.day);
    EXPECT_EQ(ShownOf(Item(c.day)->tips), 0) << "today's tip";
    EXPECT_EQ(ShownOf(Item(c.day)->bgs), 1);
    EXPECT_EQ(Item(c.day)->dayText->text(), "Day" + std::to_string(c.day));
    const int64_t gold = Count(PropType::Gold), diamonds = Count(PropType::Diamond);
    ASSERT_TRUE(TapDay(c.day));
    EXPECT_EQ(Count(PropType::Gold) - gold, c.gold);
    EXPECT_EQ(Count(PropType::Diamond) - diamonds, c.diamonds);
    EXPECT_FALSE(TapDay(c.day)) << "a claimed day takes no second tap";
    Seconds(1.2f);
    EXPECT_TRUE(stage.main->IsTopForm(Forms::HomeView)) << "the screen goes once today is claimed";
  }
  EXPECT_EQ(Flags(), (std::array<int32_t, 7>{1, 1, 1, 0, 0, 0, 0}));

  // Day 4 is never visited. On day 5 it waits for an advert.
  VisitOnDay(5);
  ASSERT_NE(Shown(), nullptr);
  plugin->tracked.clear();
  EXPECT_TRUE(Item(4)->isAd);
  EXPECT_EQ(ShownOf(Item(4)->tips), 1) << "make-up tip";
  EXPECT_EQ(ShownOf(Item(4)->dess), 1) << "watch-an-advert description";
  EXPECT_FALSE(Item(3)->isAd) << "only yesterday can be made up";
  EXPECT_FALSE(Item(6)->rewardBtn->interactable) << "a day to come";
  const int64_t goldBefore = Count(PropType::Gold);
  ASSERT_TRUE(TapDay(4));
  EXPECT_EQ(Count(PropType::Gold) - goldBefore, 1500) << "day 4's gold, made up";
  EXPECT_EQ(Others(), (std::vector<std::string>{"other/27", "other/28", "other/29"}));
  Seconds(1.2f);
  ASSERT_NE(Shown(), nullptr) << "a made-up day leaves today's reward on offer";

  const int64_t diamondsBefore = Count(PropType::Diamond);
  ASSERT_TRUE(Tap(Forms::SignView, "Panel/Btn_Reward"));
  EXPECT_EQ(Count(PropType::Diamond) - diamondsBefore, 2 * 40) << "day 5 twice over";
  EXPECT_TRUE(Item(5)->isRewarded);
  Seconds(1.2f);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::HomeView));
  EXPECT_EQ(Flags(), (std::array<int32_t, 7>{1, 1, 1, 1, 1, 0, 0}));

  VisitOnDay(6);
  ASSERT_TRUE(TapDay(6));
  Seconds(1.2f);

  // Day 7 gives its weapon, on the weapon button's day.
  VisitOnDay(7);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_TRUE(Shown()->weaponBtn->gameObject()->activeSelf());
  EXPECT_FALSE(Shown()->rewardBtn->gameObject()->activeSelf());
  EXPECT_EQ(Item(7)->rewardText->text(), Struct_dailyconfig::Row(6)->name);
  const int weapon = static_cast<int>(Struct_dailyconfig::Row(6)->coinnum);
  ASSERT_FALSE(PlayerData::Instance().IsHaveWeapon(weapon));
  // Claimed twice over: the weapon comes once all the same.
  ASSERT_TRUE(Tap(Forms::SignView, "Panel/Btn_Weapon"));
  EXPECT_TRUE(PlayerData::Instance().IsHaveWeapon(weapon));
  EXPECT_EQ(Count(PropType::Weapon, weapon), 1);
  EXPECT_TRUE(PlayerData::Instance().my_GameData.isRewardAK);
  Seconds(1.2f);

  EXPECT_EQ(Count(PropType::Gold) - gold0, 500 + 800 + 1500 + 3000);
  EXPECT_EQ(Count(PropType::Diamond) - diamonds0, 20 + 80);

  // The same day again: nothing waits.
  VisitOnDay(7);
  EXPECT_EQ(Shown(), nullptr);

  // The next cycle's day 7: the plain row and the plain double button.
  for (int day = 8; day <= 14; ++day) {
    VisitOnDay(day);
    ASSERT_NE(Shown(), nullptr) << "day " << day;
    if (day == 8) EXPECT_EQ(Flags(), (std::array<int32_t, 7>{})) << "a new cycle starts with nothing claimed";
    if (day < 14) {
      ASSERT_TRUE(TapDay(day - 7));
      Seconds(1.2f);
    }
  }
  EXPECT_FALSE(Shown()->weaponBtn->gameObject()->activeSelf());
  EXPECT_TRUE(Shown()->rewardBtn->gameObject()->activeSelf());
  const Struct_dailyconfig* replacement = Struct_dailyconfig::Row(7);
  EXPECT_EQ(Item(7)->data, replacement);
  const int64_t diamonds = Count(PropType::Diamond);
  ASSERT_TRUE(Tap(Forms::SignView, "Panel/Btn_Reward"));
  EXPECT_EQ(Count(PropType::Diamond) - diamonds, 2 * static_cast<int64_t>(replacement->coinnum));
  EXPECT_EQ(Count(PropType::Weapon, weapon), 1) << "the weapon is given once";
}

// Where a day falls in the cycle and when a new cycle clears the flags, by
// day numbers counted from 1970 (so a week over New Year is like any other).
TEST(SignCalendar, CycleDaysAndNewCycles) {
  struct Case {
    const char* what;
    int32_t signDate, lastSignDate, today;
    int cycleDay;
    bool newCycle;
  };
  const int32_t s = 19784;  // the day before a first visit
  const Case cases[] = {
      {"first visit", s, s, s + 1, 1, true},
      {"day 2 after claiming day 1", s, s + 1, s + 2, 2, false},
      {"day 5 after claiming day 3", s, s + 3, s + 5, 5, false},
      {"day 7 after claiming day 6", s, s + 6, s + 7, 7, false},
      {"day 1 of the next cycle", s, s + 7, s + 8, 1, true},
      {"nine days after claiming day 6", s, s + 6, s + 15, 1, true},
      {"the same cycle day a week later", s, s + 2, s + 9, 2, true},
      {"nothing claimed since the first visit", s, s, s + 4, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SignCalendar::CycleDay(c.today, c.signDate), c.cycleDay);
    EXPECT_EQ(SignCalendar::NewCycleBegun(c.today, c.signDate, c.lastSignDate), c.newCycle);
  }
  // 2024-12-30 to 2025-01-02 by the calendar: three days on, across the year.
  EXPECT_EQ(SignCalendar::CycleDay(20090, 20088), 2);
  EXPECT_EQ(SignCalendar::CycleDay(20090 + 3, 20088), 5);
  EXPECT_EQ(SignCalendar::CycleDay(s - 3, s), 4) << "a clock set back still gives a day of the week";
}

TEST_F(SignViewTest, TheFirstVisitAnchorsTheCycleAndTracksTheOpening) {
  Begin(ScriptedPreset::Success);
  VisitOnDay(1);
  ASSERT_NE(Shown(), nullptr);
  const GameData& data = PlayerData::Instance().my_GameData;
  EXPECT_EQ(data.signDate, SignCalendar::Today() - 1);
  EXPECT_EQ(data.lastSignDate, SignCalendar::Today() - 1);
  EXPECT_EQ(Saved().signDate, data.signDate) << "the anchor is saved at once";
  EXPECT_EQ(Others(), (std::vector<std::string>{"other/21", "other/24"}));
  EXPECT_FALSE(Item(2)->rewardBtn->interactable);
  EXPECT_EQ(Item(1)->rewardText->text(), std::to_string(Struct_dailyconfig::Row(0)->coinnum));

  // Closing leaves the reward for later the same day.
  ASSERT_TRUE(Tap(Forms::SignView, "Panel/Btn_Close"));
  EXPECT_TRUE(stage.main->IsTopForm(Forms::HomeView));
  VisitOnDay(1);
  EXPECT_NE(Shown(), nullptr);
}

// Adverts that fail pay nothing: the make-up stays spent for this screen,
// the double claim can be tried again, and a second tap while an advert
// plays asks for no second one.
TEST_F(SignViewTest, FailedAdvertsPayNothing) {
  Begin(ScriptedPreset::Fail);
  VisitOnDay(1);
  ASSERT_TRUE(TapDay(1));
  Seconds(1.2f);
  VisitOnDay(3);
  ASSERT_NE(Shown(), nullptr);
  ASSERT_TRUE(Item(2)->isAd);
  const int64_t gold = Count(PropType::Gold), diamonds = Count(PropType::Diamond);
  plugin->tracked.clear();
  ASSERT_TRUE(TapDay(2));
  EXPECT_EQ(Others(), (std::vector<std::string>{"other/27", "other/28"}));
  ASSERT_TRUE(TapDay(2));
  EXPECT_EQ(Others().size(), 2u) << "a failed make-up stays spent for this screen";
  ASSERT_TRUE(Tap(Forms::SignView, "Panel/Btn_Reward"));
  ASSERT_TRUE(Tap(Forms::SignView, "Panel/Btn_Reward"));
  EXPECT_EQ(Count(PropType::Gold), gold);
  EXPECT_EQ(Count(PropType::Diamond), diamonds);
  EXPECT_EQ(Flags()[1], 0);
  EXPECT_EQ(Flags()[2], 0);
  EXPECT_FALSE(Item(3)->isRewarded) << "today's reward is still there to tap";
}

TEST_F(SignViewTest, TwoTapsWhileTheAdvertPlaysAskForOneAdvert) {
  Begin(ScriptedPreset::Silent);
  VisitOnDay(1);
  ASSERT_NE(Shown(), nullptr);
  plugin->tracked.clear();
  ASSERT_TRUE(Tap(Forms::SignView, "Panel/Btn_Reward"));
  ASSERT_TRUE(Tap(Forms::SignView, "Panel/Btn_Reward"));
  EXPECT_EQ(Only("25"), 1);
  EXPECT_FALSE(Item(1)->isRewarded);
}

// The whole game from a fresh profile: the sign-in over the home screen on
// the first start; today's reward claimed with a tap; a second start on the
// same day opens on the home screen alone.
TEST(SignInTheGame, AClaimIsKeptAndTheSameDayStartsOnHome) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 6, 0, "sign-claim");
  o.clock = "2024-03-03T09:00:00+08:00";
  bool claimed = false;
  int since = -1;
  auto first = test::RunHeadless(o, [&](GameRunner& runner, int frame) {
    MainFormLayer* main = MainFormLayer::Instance();
    if (claimed || !main || !main->IsTopForm(Forms::SignView)) return;
    if (since < 0) since = frame;
    if (frame - since >= 30) claimed = test::TapButton(*runner.scriptedInput(), Forms::SignView, ItemPath(1));
  });
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_TRUE(claimed);
  EXPECT_EQ(first.summary["forms"]["main"], nlohmann::json::array({Forms::HomeView})) << first.summary.dump();
  EXPECT_EQ(first.summary["sign"]["claimed"], nlohmann::json::array({1}));
  EXPECT_EQ(first.summary["profile"]["gold"], std::to_string(Struct_dailyconfig::Row(0)->coinnum));

  // Same folder, same day, a little later.
  o.clock = "2024-03-03T21:30:00+08:00";
  o.frames = 120;
  const auto second = test::RunHeadless(o);
  EXPECT_EQ(second.summary["forms"]["main"], nlohmann::json::array({Forms::HomeView})) << second.summary.dump();
  EXPECT_EQ(second.summary["sign"]["day"], 1);

  // The next morning the next day waits.
  o.clock = "2024-03-04T07:00:00+08:00";
  const auto third = test::RunHeadless(o);
  EXPECT_EQ(third.summary["forms"]["main"], nlohmann::json::array({Forms::HomeView, Forms::SignView}));
  EXPECT_EQ(third.summary["sign"]["day"], 2);
}

}  // namespace
}  // namespace qb
