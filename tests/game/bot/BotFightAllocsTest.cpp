#include "game/bot/Bot.h"
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/app/ProgramOptions.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"

#include "tests/support/AllocationTrace.h"
#include "tests/support/HeadlessRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

namespace qb {
namespace {

// A real fight, as the bot plays it from home through the win screen, should
// make no heap allocation in a frame at a fight stop: enemies rising,
// shooting and dying, the HUD's labels and magazine, taps, timers, bullets
// and trails all come from storage made before the fight. A failure names
// the call stacks that allocated. QB_FIGHT_LEVELS plays more levels.
TEST(BotFight, FramesAtFightStopsAllocateNothing) {
  int levels = 1;
  if (const char* more = std::getenv("QB_FIGHT_LEVELS")) levels = std::max(1, std::atoi(more));
  ProgramOptions o = test::HeadlessRunOptions(60 * 60 * 4 * levels, 0, "bot-fight-allocs");
  auto trace = std::make_unique<test::AllocationTrace>();
  std::ostringstream lines;
  nlohmann::json summary;
  std::uint64_t fightFrames = 0;
  std::uint64_t fightAllocs = 0;
  {
    GameRunner runner(o);
    Bot bot(runner, Bot::Options{levels, 1.0, o.seed}, lines);
    runner.SetFrameHook([&](int frame) {
      trace->Record(false);
      bot.Step(frame);
      if (bot.lastFrameWasFight()) {
        ++fightFrames;
        fightAllocs += runner.lastFrameAllocations();
        trace->Keep();
      } else {
        trace->Drop();
      }
      trace->Record(true);
    });
    ASSERT_EQ(runner.Run(), 0);
    trace->Record(false);
    summary = nlohmann::json::parse(runner.SummaryLine());
  }
  std::filesystem::remove_all(o.dataDir);
  ASSERT_NE(lines.str().find("\"result\":\"won\""), std::string::npos) << lines.str();
  // The fight is long enough to see enemies act, shoot and fall.
  EXPECT_GT(fightFrames, 400u);
  EXPECT_GT(summary["fight"]["kills"].get<int>(), 3);
  EXPECT_EQ(summary["bot"]["fightFrames"].get<std::uint64_t>(), fightFrames);
  const std::string where = trace->Report(60);
  // Work that once allocated on every shot, hit, kill, tap, reload, delayed
  // call, skill use, blast or grenade.
  for (const char* from : {"TaskDataMapToJson", "Canvas::rootCanvases", "UiLayout::", "Camera::allCameras",
                           "EventSystem::", "UIMgz::", "World::RunInvokesAndDelays", "TrailRenderer::",
                           "GameView::Start_Skill_LockAndKill", "World::CloneTree", "PlayerData::SaveTask",
                           "PhysicsWorld::", "NotificationMgr::", "ParticleSystem::", "DOTo", "DOColor",
                           "DOBlendableBy", "TweenPath", "World::CollectTree", "Enemy::Die", "Grenade::"})
    EXPECT_EQ(trace->CountFrom(from), 0u) << from << " allocates in a fight\n" << where;
  EXPECT_EQ(trace->CountThrough("GameView::EnemyDead", "Instantiate"), 0u) << "kill labels are made in a fight\n"
                                                                         << where;
  EXPECT_EQ(fightAllocs, 0u) << "over " << fightFrames << " fight frames\n" << where;
  EXPECT_DOUBLE_EQ(summary["bot"]["fightAllocsPerFrame"].get<double>(),
                   static_cast<double>(fightAllocs) / static_cast<double>(fightFrames));
}

}  // namespace
}  // namespace qb
