#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"
#include "game/screens/level/ReviveView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

#include "tests/game/screens/TrackSpy.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ScreenTaps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace qb {
namespace {

constexpr int kFps = 60;

ReviveView* OpenRevive() {
  MainFormLayer* main = MainFormLayer::Instance();
  auto* view = main ? dynamic_cast<ReviveView*>(main->GetForm(Forms::ReviveView)) : nullptr;
  return view && view->gameObject()->activeInHierarchy() ? view : nullptr;
}

PlayerStatusInfo* Status() {
  GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : nullptr;
  PlayerController* player = game ? game->player.get() : nullptr;
  return player ? player->my_StatusInfo.get() : nullptr;
}

bool InFight() {
  MainFormLayer* main = MainFormLayer::Instance();
  return main && main->IsFormActive(Forms::GameView);
}

int Posted(const char* name) { return NotificationMgr::PostedCounts().value(name, 0); }

long long Gold() {
  const std::string text = PlayerData::Instance().PeekPropCount(PropType::Gold);
  return text.empty() ? 0 : std::stoll(text);
}

// Level 1 started at once; two seconds into the fight the soldier takes a
// hit that kills him. What the revive screen shows is read every frame; the
// revive button is tapped `tapAfter` seconds after the screen opens (never
// when negative), through the event system.
struct Death {
  const char* host = "success";
  float tapAfter = -1;
  // A second tap on the button a second after the first.
  bool tapTwice = false;
  int level = 1;
  int frames = kFps * 14;
};

struct Watched {
  int diedAt = -1, openedAt = -1, closedAt = -1, gameOverAt = -1, zeroShownAt = -1;
  std::vector<std::string> counts;  // each value the countdown showed, in order
  std::string gift;
  bool fightScreenStayed = false;
  long long goldAtDeath = -1, goldAfter = -1;
  float healthAfter = -1, maxHealth = -1;
  // Health after a hit inside and after the grace.
  float afterGraceHit = -1, afterLateHit = -1;
  bool aliveAfter = false;
  int gameOvers = 0, revivesPosted = 0;
  // The revive screen's tracked events, in order.
  std::vector<std::string> tracked;
  nlohmann::json summary;
};

Watched Die(const Death& d) {
  ProgramOptions o =
      test::HeadlessRunOptions(d.frames, d.level, std::string("revive-") + d.host + std::to_string(d.level));
  o.host = std::string("scripted:") + d.host;
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  Watched w;
  int fightFrom = -1;
  bool tapped = false;
  bool declined = false;
  bool tappedAgain = false;
  int revivedAt = -1;
  eng::Ref<ReviveView> everOpen;
  // The counts are the process's: a run counts from where it began.
  const int gameOversBefore = Posted("GameOver"), revivesBefore = Posted("PlayerBackAlive");
  test::TrackSpy* spy = nullptr;
  runner.SetFrameHook([&](int frame) {
    if (!spy) spy = test::TrackSpy::On();
    PlayerStatusInfo* status = Status();
    // A level that opens with the trial offer: declined once it can be.
    if (!declined && test::TapButton(script, Forms::GunPushView, "Btn_Back")) declined = true;
    if (fightFrom < 0 && InFight()) fightFrom = frame;
    if (w.gameOverAt < 0 && Posted("GameOver") > gameOversBefore) w.gameOverAt = frame;
    if (status && w.diedAt < 0 && fightFrom > 0 && frame == fightFrom + 2 * kFps) {
      w.goldAtDeath = Gold();
      w.maxHealth = status->playerMaxHp;
      status->PlayerGetHit(status->playerMaxHp * 10);
      w.diedAt = frame;
    }
    ReviveView* view = OpenRevive();
    if (view && !everOpen) {
      everOpen = view;
      w.openedAt = frame;
      w.gift = view->goldItem ? view->goldItem->text() : "";
    }
    // Read through the kept handle: the last count is shown in the frame the
    // fail screen replaces this one.
    if (everOpen && w.closedAt < 0) {
      const std::string shown = everOpen->countDown ? everOpen->countDown->text() : "";
      if (w.counts.empty() || w.counts.back() != shown) w.counts.push_back(shown);
      if (shown == "0" && w.zeroShownAt < 0) w.zeroShownAt = frame;
    }
    if (view) {
      w.fightScreenStayed = InFight();
      if (!tapped && d.tapAfter >= 0 && frame >= w.openedAt + static_cast<int>(d.tapAfter * kFps) &&
          test::TapButton(script, Forms::ReviveView, "Panel/Btn_Revive"))
        tapped = true;
      if (tapped && d.tapTwice && !tappedAgain &&
          frame >= w.openedAt + static_cast<int>((d.tapAfter + 1.0f) * kFps) &&
          test::TapButton(script, Forms::ReviveView, "Panel/Btn_Revive"))
        tappedAgain = true;
    } else if (w.openedAt > 0 && w.closedAt < 0) {
      w.closedAt = frame;
    }
    if (status && w.closedAt > 0 && revivedAt < 0 && status->playerAlive) {
      revivedAt = frame;
      w.healthAfter = status->playerCurrentHP;
      w.goldAfter = Gold();
      // Inside the 3 s of grace nothing hurts him.
      status->PlayerGetHit(status->playerMaxHp * 10);
      w.afterGraceHit = status->playerCurrentHP;
    }
    if (status && revivedAt > 0 && frame == revivedAt + static_cast<int>(3.5f * kFps)) {
      status->PlayerGetHit(1);
      w.afterLateHit = status->playerCurrentHP;
      w.aliveAfter = status->playerAlive;
    }
  });
  EXPECT_EQ(runner.Run(), 0);
  w.summary = nlohmann::json::parse(runner.SummaryLine());
  w.gameOvers = Posted("GameOver") - gameOversBefore;
  if (spy) w.tracked = spy->Only({"50", "51", "52", "53"});
  w.revivesPosted = Posted("PlayerBackAlive") - revivesBefore;
  std::filesystem::remove_all(o.dataDir);
  return w;
}

TEST(ReviveView, ADeathOpensTheCountdownOverTheFightAndItRunningOutLosesTheLevel) {
  const Watched w = Die({});
  ASSERT_GT(w.diedAt, 0) << "the fight never began";
  ASSERT_EQ(w.openedAt, w.diedAt) << "the screen opens with the death";
  EXPECT_TRUE(w.fightScreenStayed) << "the game screen stays below";
  EXPECT_EQ(w.gift, "+1000");
  EXPECT_EQ(w.counts, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  // A tick comes once more than a second of real time has passed.
  EXPECT_NEAR(w.zeroShownAt - w.openedAt, 5 * kFps, 6);
  EXPECT_EQ(w.gameOverAt, w.zeroShownAt) << "GameOver when the display reaches 0";
  EXPECT_EQ(w.gameOvers, 1) << "and only once";
  EXPECT_EQ(w.revivesPosted, 0);
  EXPECT_EQ(w.summary["player"]["deaths"], 1);
  EXPECT_EQ(w.summary["player"]["revives"], 0);
  EXPECT_FALSE(w.summary["player"]["alive"].get<bool>());
  EXPECT_EQ(w.tracked, (std::vector<std::string>{"50"}));
}

TEST(ReviveView, TheGoldGiftIsAThousandUpToLevelTwentyAndThreeThousandAfter) {
  for (const auto& [level, gift] : {std::pair{20, "+1000"}, std::pair{21, "+3000"}}) {
    SCOPED_TRACE(level);
    const Watched w = Die({.level = level, .frames = kFps * 10});
    ASSERT_GT(w.openedAt, 0);
    EXPECT_EQ(w.gift, gift);
  }
}

TEST(ReviveView, ARevivedSoldierIsWholeAndUntouchableForThreeSecondsAndPaidTheGift) {
  const Watched w = Die({.host = "success", .tapAfter = 2.2f});
  ASSERT_GT(w.openedAt, 0);
  ASSERT_GT(w.closedAt, 0) << "the revive closes the screen";
  EXPECT_LT(w.closedAt - w.openedAt, 4 * kFps);
  EXPECT_FLOAT_EQ(w.healthAfter, w.maxHealth);
  EXPECT_EQ(w.goldAfter, w.goldAtDeath + 1000);
  EXPECT_FLOAT_EQ(w.afterGraceHit, w.maxHealth) << "a hit inside the grace does nothing";
  EXPECT_FLOAT_EQ(w.afterLateHit, w.maxHealth - 1) << "after the grace hits count again";
  EXPECT_TRUE(w.aliveAfter);
  EXPECT_EQ(w.gameOverAt, -1) << "the countdown stopped for the advert and never ran out";
  EXPECT_EQ(w.revivesPosted, 1);
  EXPECT_EQ(w.summary["player"]["revives"], 1);
  EXPECT_EQ(w.summary["player"]["deaths"], 1);
  EXPECT_TRUE(w.summary["player"]["alive"].get<bool>());
  EXPECT_EQ(w.summary["forms"]["main"], nlohmann::json::array({Forms::GameView}));
  EXPECT_EQ(w.tracked, (std::vector<std::string>{"50", "51", "52", "53"}));
}

TEST(ReviveView, AFailedAdvertStartsTheCountdownAgainFromFive) {
  const Watched w = Die({.host = "fail", .tapAfter = 2.5f});
  ASSERT_GT(w.openedAt, 0);
  // 5, 4, 3 before the tap; the failure shows 5 again and the count runs out.
  const std::vector<std::string> want{"5", "4", "3", "5", "4", "3", "2", "1", "0"};
  EXPECT_EQ(w.counts, want);
  EXPECT_GT(w.zeroShownAt - w.openedAt, 7 * kFps);
  EXPECT_EQ(w.gameOverAt, w.zeroShownAt);
  EXPECT_EQ(w.summary["player"]["revives"], 0);
  EXPECT_EQ(w.goldAfter, -1) << "no revive, no gift";
  EXPECT_EQ(w.tracked, (std::vector<std::string>{"50", "51", "52"}));
}

// A second tap while the advert plays asks for no second advert (whose
// answer would pay the gift again).
TEST(ReviveView, AnAdvertThatNeverAnswersHoldsTheCountdownAndTheButton) {
  const Watched w = Die({.host = "silent", .tapAfter = 1.5f, .tapTwice = true});
  ASSERT_GT(w.openedAt, 0);
  EXPECT_EQ(w.counts, (std::vector<std::string>{"5", "4"}));
  EXPECT_EQ(w.gameOverAt, -1);
  EXPECT_EQ(w.closedAt, -1);
  EXPECT_EQ(w.tracked, (std::vector<std::string>{"50", "51"}));
}

// With QB_PICTURES naming a folder: revive.png, the screen a second after
// the soldier fell in level 1's first fight, drawn offscreen at 1280x720
// (to be looked at; skipped otherwise).
TEST(ReviveView, Picture) {
  const char* folder = std::getenv("QB_PICTURES");
  if (!folder || !*folder) GTEST_SKIP() << "set QB_PICTURES to a folder for the picture";
  const std::filesystem::path file = std::filesystem::path(folder) / "revive.png";
  std::filesystem::remove(file);
  ProgramOptions o = test::HeadlessRunOptions(kFps * 30, 1, "revive-picture");
  o.windowWidth = 1280;
  o.windowHeight = 720;
  o.screenshot = (std::filesystem::path(folder) / "unused-last-frame.png").string();
  GameRunner runner(o);
  int fightFrom = -1, openedAt = -1;
  bool asked = false;
  runner.SetFrameHook([&](int frame) {
    if (fightFrom < 0 && InFight()) fightFrom = frame;
    PlayerStatusInfo* status = Status();
    if (status && status->playerAlive && openedAt < 0 && fightFrom > 0 && frame >= fightFrom + 2 * kFps)
      status->PlayerGetHit(status->playerMaxHp * 10);
    if (openedAt < 0 && OpenRevive()) openedAt = frame;
    if (openedAt > 0 && !asked && frame == openedAt + kFps) {
      eng::Renderer::Current()->RequestScreenshot(file.string(), frame + 1);
      asked = true;
    }
    if (asked && !eng::Renderer::Current()->screenshotPending()) runner.Stop();
  });
  ASSERT_EQ(runner.Run(), 0);
  std::filesystem::remove_all(o.dataDir);
  EXPECT_TRUE(std::filesystem::exists(file));
  std::cout << "picture: " << file.string() << "\n";
}

}  // namespace
}  // namespace qb
