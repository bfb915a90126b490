#include "game/core/app/GameConfig.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationMgr.h"
#include "game/level/GameTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/core/Log.h"

#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>

namespace qb {
namespace {

ProgramOptions Headless(int frames, const std::string& name) {
  return test::HeadlessRunOptions(frames, 0, "level-options-" + name);
}

// The first check of the whole: level 1 started from the command line glides
// into first person, starts once and walks to its first fight stop.
TEST(LevelOptions, LevelOneStartsAtOnceAndReachesItsFirstFightStop) {
  ProgramOptions o = Headless(900, "one");
  o.level = 1;
  // Post counts are kept for the whole process.
  const nlohmann::json before = NotificationMgr::PostedCounts();
  const int errorsBefore = eng::Log::ErrorCount();
  GameRunner runner(o);
  ASSERT_EQ(runner.Run(), 0);
  const auto summary = nlohmann::json::parse(runner.SummaryLine());
  auto posted = [&](const char* name) { return summary["posted"].value(name, 0) - before.value(name, 0); };
  EXPECT_EQ(posted("GameStart"), 1);
  EXPECT_EQ(posted("StartBulletTime"), 1);
  // Once by the level builder, once by the game screen for the level it opens on.
  EXPECT_EQ(posted("Load_Map"), 2);
  EXPECT_EQ(summary["level"]["number"], 1);
  EXPECT_EQ(summary["level"]["currentPiece"], 0);
  EXPECT_GT(summary["level"]["enemiesSpawned"].get<int>(), 0);
  EXPECT_EQ(summary["level"]["alive"], summary["level"]["enemiesSpawned"]);
  // The one error is the tracking endpoint's, as no URL is set.
  EXPECT_EQ(summary["logErrors"].get<int>() - errorsBefore, 1);
  std::filesystem::remove_all(o.dataDir);
}

TEST(LevelOptions, LevelNIsSavedAndStartedWithoutTheHomeScreen) {
  ProgramOptions o = Headless(120, "seven");
  o.level = 7;
  {
    GameRunner runner(o);
    ASSERT_EQ(runner.Run(), 0);
    const auto summary = nlohmann::json::parse(runner.SummaryLine());
    EXPECT_EQ(summary["profile"]["NowLevel"], 7);
    EXPECT_EQ(summary["level"]["number"], 7);
  }
  // The next start without --level keeps the level and waits on the home screen.
  ProgramOptions again = o;
  again.level = 0;
  GameConfig::startLevel = 0;
  // Post counts are kept for the whole process.
  const int startsBefore = NotificationMgr::PostedCounts().value("GameStart", 0);
  GameRunner runner(again);
  ASSERT_EQ(runner.Run(), 0);
  const auto summary = nlohmann::json::parse(runner.SummaryLine());
  EXPECT_EQ(summary["profile"]["NowLevel"], 7);
  EXPECT_EQ(summary["level"]["number"], 7);
  EXPECT_EQ(summary["posted"].value("GameStart", 0), startsBefore);
  std::filesystem::remove_all(o.dataDir);
}

TEST(LevelOptions, TheDeveloperPanelShowsOnlyWithDev) {
  for (bool dev : {false, true}) {
    ProgramOptions o = Headless(120, dev ? "dev" : "nodev");
    o.level = 1;
    o.dev = dev;
    GameRunner runner(o);
    ASSERT_EQ(runner.Run(), 0);
    const GameTest* panel = eng::FindObjectOfType<GameTest>();
    EXPECT_EQ(panel != nullptr, dev);
    if (!panel) continue;
    // Every button calls one of the panel's own operations.
    const auto buttons = panel->GetComponentsInChildren<eng::Button>();
    EXPECT_EQ(buttons.size(), 9u);
    for (const eng::Button* button : buttons) {
      ASSERT_EQ(button->onClick.persistentCalls.size(), 1u);
      const auto& call = button->onClick.persistentCalls[0];
      EXPECT_EQ(call.target.get(), panel->gameObject());
      EXPECT_NE(panel->eng::Component::type()->FindMethod(call.method), nullptr) << call.method;
    }
    std::filesystem::remove_all(o.dataDir);
  }
  GameConfig::devPanel = false;
  GameConfig::startLevel = 0;
}

}  // namespace
}  // namespace qb
