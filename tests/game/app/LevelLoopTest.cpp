#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/app/LevelResult.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "tests/support/AimFinger.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/PlayerPlan.h"
#include "tests/support/SignInCloser.h"
#include "tests/support/ScreenTaps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qb {
namespace {

using test::OnTop;
using test::Plan;
using test::Tap;

Plan::Step WaitFor(const char* form) {
  return [form](int) { return OnTop(form); };
}

std::string ShownText(const char* form, const char* path) {
  eng::GameObject* object = test::OpenScreenObject(form, path);
  eng::Text* text = object ? object->GetComponent<eng::Text>() : nullptr;
  return text ? text->text() : std::string();
}

nlohmann::json SavedProfile(const std::string& dataDir, const char* file = "GameData.dat") {
  std::ifstream in(std::filesystem::path(dataDir) / file);
  nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
  return save.is_object() ? save.value(file, nlohmann::json::object()) : nlohmann::json::object();
}

long long Count(const nlohmann::json& text) { return text.is_string() ? std::stoll(text.get<std::string>()) : -1; }

// Level 1 started at once (as "next level" does), fought by the aiming
// finger alone: every stop is cleared and the vehicle carries the soldier off.
TEST(LevelLoop, LevelOneIsWonOnItsVehicleByAimedBursts) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 90, 1, "loop-win1");
  GameRunner runner(o);
  test::AimFinger finger(*runner.scriptedInput());
  runner.SetFrameHook([&](int) { finger.Step(); });
  ASSERT_EQ(runner.Run(), 0);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  std::filesystem::remove_all(o.dataDir);

  const nlohmann::json& result = summary["result"];
  EXPECT_EQ(result["level"], 1);
  EXPECT_EQ(result["outcome"], "won");
  EXPECT_EQ(result["wins"], 1);
  EXPECT_EQ(result["losses"], 0);
  EXPECT_EQ(summary["posted"].value("MoveToTransport", 0), 1) << "the soldier boards the vehicle";
  EXPECT_EQ(summary["posted"].value("GameWin", 0), 1);
  EXPECT_EQ(summary["fight"]["kills"], summary["level"]["enemiesSpawned"]);
  EXPECT_GT(finger.releases(), 0);
}

// The whole loop as a player goes through it: the start button on the home
// screen, level 1 fought with aimed bursts and won on its vehicle, the win
// screen collected, and home again on level 2 with the pay in the profile
// on disk.
TEST(LevelLoop, FromHomeThroughAWonLevelOneBackHomeOnLevelTwo) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 120, 0, "loop-home");
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  test::AimFinger finger(script);
  float fillAtOpen = -1, fillMost = -1;
  long long goldBeforePay = -1;
  int homeAgainAt = -1;
  Plan plan;
  plan.Then("home opens after boot", WaitFor(Forms::HomeView))
      .Then("start tapped", Tap(script, Forms::HomeView, "Btn_Start"))
      .Then("level 1 begins", [](int) { return LevelResult::Get().level == 1; })
      .Then("level 1 won", WaitFor(Forms::WinView))
      .Then("collect tapped", Tap(script, Forms::WinView, "Btn_Back"))
      .Then("home again", [&](int frame) {
        if (!OnTop(Forms::HomeView)) return false;
        homeAgainAt = frame;
        return true;
      })
      .Then("a second at home", [&](int frame) {
        if (frame < homeAgainAt + 60) return false;
        runner.Stop();
        return true;
      });
  test::SignInCloser signIn;
  runner.SetFrameHook([&](int frame) {
    finger.Step();
    if (signIn.Busy(script, frame)) return;
    plan.Run(frame);
    if (OnTop(Forms::WinView)) {
      eng::GameObject* bar = test::OpenScreenObject(Forms::WinView, "WeaponUnlock/Bar/Fill");
      eng::Image* fill = bar ? bar->GetComponent<eng::Image>() : nullptr;
      if (fill && fillAtOpen < 0) fillAtOpen = fill->fillAmount();
      if (fill) fillMost = std::max(fillMost, fill->fillAmount());
      if (!LevelResult::Get().paid) goldBeforePay = Count(PlayerData::Instance().PeekPropCount(PropType::Gold));
    }
  });
  ASSERT_EQ(runner.Run(), 0);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  const nlohmann::json saved = SavedProfile(o.dataDir);
  std::filesystem::remove_all(o.dataDir);

  ASSERT_TRUE(plan.done()) << "stalled in: " << plan.stalledIn();
  EXPECT_GT(homeAgainAt, 0);
  EXPECT_EQ(summary["forms"]["main"], nlohmann::json::array({Forms::HomeView}));
  EXPECT_EQ(summary["scene"], "Game_Scenes");
  const nlohmann::json& result = summary["result"];
  EXPECT_EQ(result["outcome"], "won");
  EXPECT_EQ(result["level"], 1);
  EXPECT_TRUE(result["paid"].get<bool>());
  EXPECT_FALSE(result["multiplied"].get<bool>());
  // Level 1 pays its row's 200 gold (no prize targets, no target rewards here).
  EXPECT_GE(result["gold"].get<long long>(), 200);
  EXPECT_GT(fillMost, fillAtOpen) << "the weapon-unlock bar fills on the win screen";
  EXPECT_EQ(summary["profile"]["NowLevel"], 2);
  EXPECT_EQ(Count(summary["profile"]["gold"]), goldBeforePay + result["gold"].get<long long>());
  EXPECT_EQ(saved.value("NowLevel", 0), 2) << "the profile on disk is on level 2";
  EXPECT_EQ(saved["PropCountMap"]["1"]["0"], summary["profile"]["gold"]);
  EXPECT_EQ(summary["posted"].value("GameWin", 0), 1);
}


// Level 6 is the first without a weapon offer whose first piece has a
// hostage. The finger aims at the hostage instead of the enemies.
constexpr int kHostageLevel = 6;

// A shot hostage loses the level: the fail screen says why and the result
// is a loss by a hostage.
TEST(LevelLoop, AShotHostageEndsTheLevelOnTheFailScreen) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 60, kHostageLevel, "loop-hostage");
  GameRunner runner(o);
  test::AimFinger finger(*runner.scriptedInput(), test::FirstLivingHostage);
  std::string tip;
  bool skipShown = true;
  runner.SetFrameHook([&](int) {
    finger.Step();
    if (OnTop(Forms::FailView) && tip.empty()) {
      tip = ShownText(Forms::FailView, "FailTip/Text");
      skipShown = test::OpenScreenObject(Forms::FailView, "Btn_ADSkip") != nullptr;
    }
  });
  ASSERT_EQ(runner.Run(), 0);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  std::filesystem::remove_all(o.dataDir);

  EXPECT_EQ(summary["result"]["outcome"], "lostByHostage");
  EXPECT_EQ(summary["result"]["level"], kHostageLevel);
  EXPECT_EQ(summary["posted"].value("GameOver", 0), 1);
  EXPECT_EQ(summary["forms"]["main"], nlohmann::json::array({Forms::FailView}));
  EXPECT_EQ(tip, "Don't kill the hostages");
  EXPECT_FALSE(skipShown) << "one failure offers no skip";
  EXPECT_EQ(summary["profile"]["NowLevel"], kHostageLevel);
}

// Three hostages shot in three tries of the same level, going home and
// starting again between them: only the third fail screen offers the skip,
// and skipping (the scripted host's advert succeeds) starts the next level
// at once.
TEST(LevelLoop, TheThirdFailureInARowOffersTheSkipWhichStartsTheNextLevel) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 150, kHostageLevel, "loop-skip");
  o.host = "scripted:success";
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  test::AimFinger finger(script, test::FirstLivingHostage);
  std::vector<std::string> tips;
  std::vector<bool> skipOffered;
  auto noteFailScreen = [&](int) {
    tips.push_back(ShownText(Forms::FailView, "FailTip/Text"));
    skipOffered.push_back(test::OpenScreenObject(Forms::FailView, "Btn_ADSkip") != nullptr);
    return true;
  };
  Plan plan;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    plan.Then("fail screen " + std::to_string(attempt), WaitFor(Forms::FailView))
        .Then("fail screen noted", noteFailScreen)
        .Then("continue tapped", Tap(script, Forms::FailView, "Btn_Next"))
        .Then("start tapped", Tap(script, Forms::HomeView, "Btn_Start"));
  }
  plan.Then("fail screen 3", WaitFor(Forms::FailView))
      .Then("fail screen noted", noteFailScreen)
      .Then("skip tapped", Tap(script, Forms::FailView, "Btn_ADSkip"))
      .Then("next level begins", [&](int) {
        if (LevelResult::Get().level != kHostageLevel + 1) return false;
        runner.Stop();
        return true;
      });
  test::SignInCloser signIn;
  runner.SetFrameHook([&](int frame) {
    finger.Step();
    if (signIn.Busy(script, frame)) return;
    plan.Run(frame);
  });
  ASSERT_EQ(runner.Run(), 0);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  const nlohmann::json saved = SavedProfile(o.dataDir);
  std::filesystem::remove_all(o.dataDir);

  ASSERT_TRUE(plan.done()) << "stalled in: " << plan.stalledIn();
  EXPECT_EQ(skipOffered, (std::vector<bool>{false, false, true}));
  ASSERT_EQ(tips.size(), 3u);
  EXPECT_EQ(tips[0], "Don't kill the hostages");
  EXPECT_EQ(tips[1], "Don't kill the hostages");
  EXPECT_EQ(tips[2], "Do you want to skip this level?");
  EXPECT_EQ(summary["result"]["losses"], 3);
  EXPECT_EQ(summary["result"]["level"], kHostageLevel + 1);
  EXPECT_EQ(summary["result"]["outcome"], "playing");
  EXPECT_EQ(summary["profile"]["NowLevel"], kHostageLevel + 1);
  EXPECT_EQ(saved.value("NowLevel", 0), kHostageLevel + 1) << "the skip is saved";
  EXPECT_EQ(summary["forms"]["main"], nlohmann::json::array({Forms::GameView}));
}


// Level 9's first stop kills a soldier who does not shoot back.
constexpr int kDeathLevel = 9;

// The soldier falls and the revive screen counts down. Watching the advert
// (the scripted host's succeeds) brings him back at full health, shielded for
// a while, to fight on; letting it run out loses the level by death.
TEST(LevelLoop, ADeathOpensTheReviveScreenWhoseAdvertRevivesAndWhoseCountdownLoses) {
  struct Case {
    bool watch;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.watch ? "advert watched" : "countdown left to run out");
    ProgramOptions o = test::HeadlessRunOptions(60 * 90, kDeathLevel, "loop-revive");
    o.host = "scripted:success";
    GameRunner runner(o);
    eng::ScriptedInput& script = *runner.scriptedInput();
    float healthAfter = -1, maxHealth = -1, healthLater = -1;
    int revivedAt = -1;
    std::string tip;
    Plan plan;
    plan.Then("revive screen", WaitFor(Forms::ReviveView));
    if (c.watch) {
      plan.Then("revive tapped", Tap(script, Forms::ReviveView, "Panel/Btn_Revive"))
          .Then("back in the fight", [&](int frame) {
            if (!OnTop(Forms::GameView)) return false;
            PlayerStatusInfo* status = GameMgr::Instance()->player->my_StatusInfo.get();
            healthAfter = status->playerCurrentHP;
            maxHealth = status->playerMaxHp;
            revivedAt = frame;
            return true;
          })
          .Then("two seconds under fire", [&](int frame) {
            if (frame < revivedAt + 120) return false;
            healthLater = GameMgr::Instance()->player->my_StatusInfo->playerCurrentHP;
            runner.Stop();
            return true;
          });
    } else {
      plan.Then("fail screen", [&](int) {
        if (!OnTop(Forms::FailView)) return false;
        tip = ShownText(Forms::FailView, "FailTip/Text");
        runner.Stop();
        return true;
      });
    }
    test::SignInCloser signIn;
    runner.SetFrameHook([&](int frame) {
      if (!signIn.Busy(*runner.scriptedInput(), frame)) plan.Run(frame);
    });
    ASSERT_EQ(runner.Run(), 0);
    const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
    std::filesystem::remove_all(o.dataDir);

    ASSERT_TRUE(plan.done()) << "stalled in: " << plan.stalledIn();
    if (c.watch) {
      EXPECT_EQ(summary["player"]["revives"], 1);
      EXPECT_TRUE(summary["player"]["alive"].get<bool>());
      EXPECT_GT(maxHealth, 0);
      EXPECT_EQ(healthAfter, maxHealth);
      EXPECT_EQ(healthLater, maxHealth) << "enemy fire does not hurt him just after the revive";
      EXPECT_EQ(summary["result"]["outcome"], "playing");
      EXPECT_EQ(summary["posted"].value("PlayerBackAlive", 0), 1);
    } else {
      EXPECT_EQ(summary["player"]["revives"], 0);
      EXPECT_EQ(summary["result"]["outcome"], "lostByDeath");
      EXPECT_EQ(tip, "Kill the enemy before he shoots!");
      EXPECT_EQ(summary["posted"].value("GameOver", 0), 1);
    }
  }
}

// The win screen's multiplier: with the advert watched the level's pay is
// multiplied by its row's `reward_times` (3 on level 1) and the game goes
// home; with the advert failing nothing is paid, the offer stays, and the
// plain collect pays what the screen shows.
TEST(LevelLoop, TheWinScreensMultiplierPaysThreefoldOnlyAfterAWatchedAdvert) {
  for (const char* host : {"scripted:success", "scripted:fail"}) {
    SCOPED_TRACE(host);
    const bool watched = std::string(host) == "scripted:success";
    ProgramOptions o = test::HeadlessRunOptions(60 * 90, 1, std::string("loop-multiplier-") + (watched ? "ok" : "fail"));
    o.host = host;
    GameRunner runner(o);
    eng::ScriptedInput& script = *runner.scriptedInput();
    test::AimFinger finger(script);
    long long shown = -1, goldBefore = -1;
    bool offerStayed = false;
    Plan plan;
    plan.Then("win screen", [&](int) {
          if (!OnTop(Forms::WinView)) return false;
          goldBefore = Count(PlayerData::Instance().PeekPropCount(PropType::Gold));
          return true;
        })
        .Then("multiplier tapped", Tap(script, Forms::WinView, "Btn_5Reward"));
    if (!watched) {
      auto tappedAt = std::make_shared<int>(-1);
      plan.Then("advert answered", [tappedAt](int frame) {
            // The tap lands and the scripted host answers within a few frames.
            if (*tappedAt < 0) *tappedAt = frame;
            return frame >= *tappedAt + 30;
          })
          .Then("offer still there", [&](int) {
            offerStayed = test::OpenScreenObject(Forms::WinView, "Btn_5Reward") != nullptr && !LevelResult::Get().paid;
            const std::string text = ShownText(Forms::WinView, "Rewards/Gold/Text");
            if (text.size() > 1 && text[0] == '+') shown = std::stoll(text.substr(1));
            return true;
          })
          .Then("collect tapped", Tap(script, Forms::WinView, "Btn_Back"));
    }
    plan.Then("home", [&](int) {
      if (!OnTop(Forms::HomeView)) return false;
      runner.Stop();
      return true;
    });
    test::SignInCloser signIn;
    runner.SetFrameHook([&](int frame) {
      finger.Step();
      if (!signIn.Busy(*runner.scriptedInput(), frame)) plan.Run(frame);
    });
    ASSERT_EQ(runner.Run(), 0);
    const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
    std::filesystem::remove_all(o.dataDir);

    ASSERT_TRUE(plan.done()) << "stalled in: " << plan.stalledIn();
    const nlohmann::json& result = summary["result"];
    EXPECT_TRUE(result["paid"].get<bool>());
    EXPECT_EQ(result["multiplied"].get<bool>(), watched);
    EXPECT_EQ(Count(summary["profile"]["gold"]), goldBefore + result["gold"].get<long long>());
    EXPECT_EQ(summary["profile"]["NowLevel"], 2);
    if (watched) {
      EXPECT_GE(result["gold"].get<long long>(), 3 * 200);
    } else {
      EXPECT_TRUE(offerStayed) << "a failed advert pays nothing and leaves the offer";
      EXPECT_GE(shown, 200);
      EXPECT_EQ(result["gold"].get<long long>(), shown);
    }
  }
}

// Pictures of the loop's screens, drawn offscreen at 1280x720 as a player
// reaches them, into the folder QB_PICTURES names (to be looked at; without
// it the test is skipped). Each is taken a while after its screen comes on
// top, once its opening animations have played.
struct PictureCase {
  const char* file;
  int level;        // 0: boot to the home screen
  const char* lang;
  const char* form;  // taken when this screen is on top
  int settleFrames;
  // How the player gets there (besides the aiming finger, which fights).
  std::function<void(Plan&, eng::ScriptedInput&)> way;
  test::AimFinger::Target target = test::FirstLivingEnemyHead;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }

void NoWay(Plan&, eng::ScriptedInput&) {}

class LoopPictures : public ::testing::TestWithParam<PictureCase> {
 protected:
  static std::filesystem::path Folder() {
    const char* set = std::getenv("QB_PICTURES");
    return set && *set ? std::filesystem::path(set) : std::filesystem::path();
  }
};

TEST_P(LoopPictures, TheScreenIsDrawnWhenThePlayerReachesIt) {
  if (Folder().empty()) GTEST_SKIP() << "set QB_PICTURES to a folder for the pictures";
  const PictureCase& c = GetParam();
  const std::filesystem::path file = Folder() / c.file;
  std::filesystem::remove(file);
  ProgramOptions o = test::HeadlessRunOptions(60 * 90, c.level, std::string("pictures-") + c.file);
  o.lang = c.lang;
  o.windowWidth = 1280;
  o.windowHeight = 720;
  // Draws offscreen; the run is stopped long before this last-frame picture.
  o.screenshot = (Folder() / "unused-last-frame.png").string();
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  test::AimFinger finger(script, c.target);
  Plan plan;
  c.way(plan, script);
  int onTopAt = -1, drawnAt = -1;
  plan.Then(std::string(c.form) + " on top", [&](int frame) {
        if (!OnTop(c.form)) return false;
        onTopAt = frame;
        return true;
      })
      .Then("settled", [&](int frame) {
        if (frame < onTopAt + c.settleFrames) return false;
        eng::Renderer::Current()->RequestScreenshot(file.string(), frame + 1);
        return true;
      })
      .Then("drawn", [&](int frame) {
        // (The last-frame picture stays pending: the run stops first.)
        if (!std::filesystem::exists(file)) return false;
        drawnAt = frame;
        runner.Stop();
        return true;
      });
  // The sign-in is in the picture only when it is what the picture is of.
  test::SignInCloser signIn;
  runner.SetFrameHook([&](int frame) {
    finger.Step();
    if (std::string(c.form) != Forms::SignView && signIn.Busy(script, frame)) return;
    plan.Run(frame);
  });
  ASSERT_EQ(runner.Run(), 0);
  std::filesystem::remove_all(o.dataDir);
  ASSERT_TRUE(plan.done()) << "stalled in: " << plan.stalledIn();
  EXPECT_TRUE(std::filesystem::exists(file));
  std::cout << "picture: " << file.string() << " (frame " << drawnAt << ")\n";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LoopPictures,
    ::testing::Values(
        PictureCase{"loop-home-US.png", 0, "US", Forms::HomeView, 90, NoWay},
        PictureCase{"loop-home-CN2.png", 0, "CN2", Forms::HomeView, 90, NoWay},
        PictureCase{"loop-settings.png", 0, "US", Forms::SettingView, 40,
                    [](Plan& plan, eng::ScriptedInput& script) {
                      plan.Then("menu", Tap(script, Forms::HomeView, "Btn_Menu"))
                          .Then("settings", [&script](int) {
                            return test::TapButton(script, Forms::HomeView, "Menu/Btn_Setting");
                          });
                    }},
        PictureCase{"loop-tasks.png", 0, "US", Forms::TaskView, 40,
                    [](Plan& plan, eng::ScriptedInput& script) {
                      plan.Then("tasks", Tap(script, Forms::HomeView, "Btn_Task"));
                    }},
        // Level 2 offers a weapon free, level 4 the flak jacket.
        PictureCase{"loop-offer-weapon.png", 2, "US", Forms::GunPushView, 90, NoWay},
        PictureCase{"loop-offer-armour.png", 4, "US", Forms::GunPushView, 90, NoWay},
        PictureCase{"loop-win.png", 1, "US", Forms::WinView, 240, NoWay},
        PictureCase{"loop-fail.png", kHostageLevel, "US", Forms::FailView, 60, NoWay, test::FirstLivingHostage},
        // Nobody fights back on level 9: the soldier falls at its first stop.
        PictureCase{"loop-revive.png", 9, "US", Forms::ReviveView, 60, NoWay, [] { return std::nullopt; }}),
    [](const ::testing::TestParamInfo<PictureCase>& info) {
      std::string name = info.param.file;
      name = name.substr(5, name.find('.') - 5);
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

}  // namespace
}  // namespace qb
