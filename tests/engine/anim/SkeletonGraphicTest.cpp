/*
 * Tests the skeleton player's tracks: looping, completion callbacks, queued animations and the two
 * time scales that affect them. Each test builds its graphic from JSON with three short
 * animations, then runs the engine for times worked out from their durations. Completions are
 * heard in two ways, through a listener on the whole graphic and through a handler on one track
 * entry.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonGraphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace eng {
namespace {

class SkeletonGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAnimComponents(); }
  // The tests' timings rest on these durations: idle 0.5 s, pop 1 s, fly 0.25 s. Only pop has a
  // curve, taking the x scale from 1 to 2, so its last pose can be checked.
  SkeletonGraphic* Make(const std::string& starting = "idle", bool loop = true) {
    nlohmann::json json = {
        {"name", "Celebration"},
        {"components",
         {{{"type", "SkeletonGraphic"},
           {"skeletonData",
            {{"animations",
              {{{"name", "idle"}, {"duration", 0.5}},
               {{"name", "pop"},
                {"duration", 1.0},
                {"curves", {{{"property", "localScale.x"}, {"keys", {{0, 1}, {1, 2}}}}}}},
               {{"name", "fly"}, {"duration", 0.25}}}}}},
           {"startingAnimation", starting},
           {"startingLoop", loop}}}}};
    GameObject* go = Instantiate(Templates::Build(json, "Celebration.json"));
    return go ? go->GetComponent<SkeletonGraphic>() : nullptr;
  }
  Engine engine;
};

TEST_F(SkeletonGraphicTest, StartingAnimationLoopsAndCompletesEachLoop) {
  SkeletonGraphic* g = Make();
  ASSERT_TRUE(g);
  ASSERT_TRUE(g->GetCurrent(0));
  EXPECT_EQ(g->GetCurrent(0)->animationName(), "idle");
  int completions = 0;
  Subscription counting = g->AddCompleteListener([&](TrackEntry& e) {
    EXPECT_EQ(e.trackIndex, 0);
    ++completions;
  });
  // Loops of 0.5 s end at 0.5, 1.0 and 1.5 s, which makes three.
  engine.RunSeconds(1.6);
  EXPECT_EQ(completions, 3);
}

TEST_F(SkeletonGraphicTest, CompletionWaitsOnTheGraphicsTimeScale) {
  struct Case {
    float timeScale;
    double run;
    bool completed;
  };
  // Pop needs 1 s of its own time. At scale 2, 0.45 s gives 0.9 and falls short, while 0.55 s
  // gives 1.1 and completes. At scale 0 no length of run is enough.
  const Case cases[] = {{1, 0.9, false}, {1, 1.05, true}, {2, 0.45, false}, {2, 0.55, true}, {0, 30, false}};
  for (const auto& c : cases) {
    SkeletonGraphic* g = Make();
    g->timeScale = c.timeScale;
    std::vector<std::string> done;
    auto entry = g->SetAnimation(0, "pop", false);
    ASSERT_TRUE(entry);
    entry->onComplete = [&](TrackEntry& e) { done.push_back(e.animationName()); };
    engine.RunSeconds(c.run);
    EXPECT_EQ(done.size(), c.completed ? 1u : 0u) << "time scale " << c.timeScale << " after " << c.run;
    if (c.timeScale == 0) {
      EXPECT_FLOAT_EQ(g->GetCurrent(0)->trackTime, 0.0f) << "frozen";
      g->timeScale = 1;
      engine.RunSeconds(1.05);
      EXPECT_EQ(done.size(), 1u) << "unfrozen, it carries on";
    }
    // Long enough to finish the cases that fell short, and to show a second completion if a
    // finished one ran again.
    engine.RunSeconds(2.0);
    EXPECT_EQ(done.size(), 1u) << "an animation that does not loop completes once";
    EXPECT_NEAR(g->transform()->localScale().x, 2.0f, 1e-4f) << "holds its last pose";
    Destroy(g->gameObject());
  }
}

TEST_F(SkeletonGraphicTest, QueuedAnimationsFollowAndCompletionMayReplaceThem) {
  SkeletonGraphic* g = Make("", false);
  EXPECT_FALSE(g->GetCurrent(0));
  std::vector<std::string> order;
  Subscription recording = g->AddCompleteListener([&](TrackEntry& e) { order.push_back(e.animationName()); });
  g->SetAnimation(0, "fly", false);
  // Idle waits for fly to end at 0.25 s. Track 1 is empty, so its fly starts at once, and both
  // flies have completed by 0.3 s.
  g->AddAnimation(0, "idle", false, 0);
  g->AddAnimation(1, "fly", true);
  engine.RunSeconds(0.3);
  EXPECT_EQ(g->GetCurrent(0)->animationName(), "idle");
  EXPECT_EQ(order, (std::vector<std::string>{"fly", "fly"}));
  // Now at 0.8 s: one fly and one idle on track 0, plus three flies on track 1, at 0.25, 0.5 and
  // 0.75 s.
  engine.RunSeconds(0.5);
  EXPECT_EQ(order.size(), 5u) << "idle once by 0.75 s, fly on track 1 every 0.25 s";

  g->ClearTrack(1);
  auto pop = g->SetAnimation(0, "pop", false);
  // The handler replaces the very track that is completing. Pop ends at 1 s and the new fly would
  // first complete at 1.25 s, so after 1.1 s the listener has heard pop alone.
  pop->onComplete = [g](TrackEntry&) { g->SetAnimation(0, "fly", true); };
  order.clear();
  engine.RunSeconds(1.1);
  EXPECT_EQ(g->GetCurrent(0)->animationName(), "fly");
  EXPECT_EQ(order, (std::vector<std::string>{"pop"}));

  g->ClearTracks();
  EXPECT_FALSE(g->GetCurrent(0));
  LogCapture log;
  EXPECT_FALSE(g->SetAnimation(0, "dance", false));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SkeletonGraphic on \"Celebration(Clone)\": no animation \"dance\""));
}

TEST_F(SkeletonGraphicTest, InactiveGraphicsDoNotAdvanceAndRealTimeOnesIgnoreSlowMotion) {
  SkeletonGraphic* g = Make();
  g->gameObject()->SetActive(false);
  engine.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(g->GetCurrent(0)->trackTime, 0.0f);
  g->gameObject()->SetActive(true);
  g->unscaledTime = true;
  Time::set_timeScale(0.1f);
  // On scaled time these 0.5 s would move the track by just 0.05 s.
  engine.RunSeconds(0.5);
  EXPECT_NEAR(g->GetCurrent(0)->trackTime, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace eng
